// Defines one function with an empty body; calling it does nothing.
void mavetro_app_placeholder() {}
