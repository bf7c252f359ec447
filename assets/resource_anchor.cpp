// The pictures and the help page are compiled from the generated resource list
// into objects that every program linking mavetro_assets receives directly, so
// nothing has to call Q_INIT_RESOURCE; a static library still needs one
// translation unit of its own, and this is it.
namespace mvt::assets {
} // namespace mvt::assets
