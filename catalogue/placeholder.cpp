// Defines a single function that takes nothing and does nothing.
void mavetro_catalogue_placeholder() {}
