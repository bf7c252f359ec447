// Does nothing: an empty function without parameters or result.
void mavetro_platform_placeholder() {}
