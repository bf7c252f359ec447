#include "app/windows.h"

#include "catalogue/archive_folder_window.h"
#include "catalogue/catalogue_window.h"
#include "catalogue/creation_window.h"
#include "search/search_window.h"
#include "tables/extension_window.h"
#include "tables/theme_window.h"

namespace mvt {

mavetro2::Factories programWindows(Context &context)
{
    mavetro2::Factories f;
    f[QStringLiteral("mavetro1")] = [&context] { return new mavetro1(context); };
    f[QStringLiteral("form3")] = [&context] { return new form3(context); };
    // The slideshow viewers it opens come with the slideshows.
    f[QStringLiteral("form11")] = [&context] { return new form11(context, form11::Viewers{}); };
    f[QStringLiteral("form6")] = [&context] { return new form6(context); };
    f[QStringLiteral("Form10")] = [&context] { return new Form10(context); };
    f[QStringLiteral("Form13")] = [&context] { return new Form13(context); };
    return f;
}

} // namespace mvt
