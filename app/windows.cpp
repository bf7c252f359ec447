/*
 * Supplies the factories that turn window names into windows, and those that build the slideshow
 * viewers for a search window. The lambdas hold the context by reference, so it must outlive both
 * tables and whatever still calls them.
 */
#include "app/windows.h"

#include "catalogue/archive_folder_window.h"
#include "catalogue/catalogue_window.h"
#include "catalogue/creation_window.h"
#include "search/search_window.h"
#include "search/theme_search_window.h"
#include "slideshow/icon_viewer.h"
#include "slideshow/image_viewer.h"
#include "slideshow/text_viewer.h"
#include "tables/extension_window.h"
#include "tables/theme_window.h"

namespace mvt {

form11::Viewers slideshowViewers(Context &context)
{
    form11::Viewers v;
    // The search window that asks is handed in at the call, so a viewer is tied to that window.
    v.quilde15 = [&context](form11 &search) { return new quilde15(context, search); };
    v.quilde16 = [&context](form11 &search) { return new quilde16(context, search); };
    v.quilde17 = [&context](form11 &search) { return new quilde17(context, search); };
    return v;
}

mavetro2::Factories programWindows(Context &context)
{
    mavetro2::Factories f;
    // Keys must match the names in the mavetro2 constructor exactly, capitals included; a misspelt
    // one leaves its slot without a factory.
    f[QStringLiteral("mavetro1")] = [&context] { return new mavetro1(context); };
    f[QStringLiteral("form3")] = [&context] { return new form3(context); };
    f[QStringLiteral("form11")] = [&context] { return new form11(context, slideshowViewers(context)); };
    f[QStringLiteral("form5")] = [&context] { return new form5(context); };
    f[QStringLiteral("form6")] = [&context] { return new form6(context); };
    f[QStringLiteral("Form10")] = [&context] { return new Form10(context); };
    f[QStringLiteral("Form13")] = [&context] { return new Form13(context); };
    return f;
}

} // namespace mvt
