#pragma once

namespace mvt {

// Where a picture of width x height twips is drawn in a display box of
// boxWidth x boxHeight twips: at its own size and centred when smaller than
// the box in both sides, otherwise scaled down, keeping its proportions,
// until its longer side fills the box, and centred. Every value is rounded
// to the nearest twip, a half to the even neighbour. Any size is taken, so
// a picture larger than the box always lands inside it.
struct FitRect {
    long long x = 0, y = 0, width = 0, height = 0;
    bool operator==(const FitRect &) const = default;
};
FitRect fitPicture(long long width, long long height, long long boxWidth, long long boxHeight);

// The nearest whole number, halves to the even one (7.5 gives 8, 6.5 gives 6).
long long roundHalfEven(double value);

} // namespace mvt
