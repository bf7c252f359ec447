/*
 * Works out the size and centred position of a picture in a box, in whole twips.
 */
#include "slideshow/picture_fit.h"

#include <cmath>

namespace mvt {

// Floor goes down for negative values too, so -2.5 gives -3 with a difference of 0.5, and the odd
// -3 moves up to -2.
long long roundHalfEven(double value)
{
    const double down = std::floor(value);
    const double diff = value - down;
    if (diff > 0.5)
        return (long long)down + 1;
    if (diff < 0.5)
        return (long long)down;
    return std::fmod(down, 2.0) == 0 ? (long long)down : (long long)down + 1;
}

FitRect fitPicture(long long W, long long H, long long FW, long long FH)
{
    FitRect f;
    if (W < FW && H < FH) {
        f.width = W;
        f.height = H;
    } else if (W >= H) {
        const double r = double(FW) / double(W);
        f.width = roundHalfEven(W * r);
        f.height = roundHalfEven(H * r);
        // Happens only in a box wider than high: 600 x 500 in 800 x 400 first becomes 800 x 667,
        // then 480 x 400.
        if (f.height > FH) {
            const double r2 = double(FH) / double(f.height);
            f.width = roundHalfEven(f.width * r2);
            f.height = roundHalfEven(f.height * r2);
        }
    } else {
        const double r = double(FH) / double(H);
        f.width = roundHalfEven(W * r);
        f.height = roundHalfEven(H * r);
    }
    f.x = roundHalfEven((FW - f.width) / 2.0);
    f.y = roundHalfEven((FH - f.height) / 2.0);
    return f;
}

} // namespace mvt
