#include "app/windows.h"

namespace mvt {

mavetro2::Factories programWindows(Context &context)
{
    mavetro2::Factories f;
    (void)context;
    return f;
}

} // namespace mvt
