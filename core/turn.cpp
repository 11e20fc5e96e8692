// The classic method: take the angle to within an eighth of a turn of a multiple of a quarter
// turn, then use the minimax polynomials of Sun's fdlibm for that small remainder (accurate
// to well under an ulp there) and swap or negate for the quarter turns taken off.
#include "core/turn.h"

#include <cmath>

namespace quillet {

namespace {

// pi/2 split in two: the first part has its last bits zero, so k times it is exact for any
// quarter-turn count below 2^20, and the remainder keeps the precision the subtraction loses.
constexpr double kHalfPiHigh = 1.57079632673412561417e+00;
constexpr double kHalfPiLow = 6.07710050650619224932e-11;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
constexpr double kLargestReduced = 1e6;

// sin(x + tail) for |x| <= pi/4, with `tail` the part of the angle beyond x's precision.
double sineNearZero(double x, double tail)
{
    constexpr double s1 = -1.66666666666666324348e-01;
    constexpr double s2 = 8.33333333332248946124e-03;
    constexpr double s3 = -1.98412698298579493134e-04;
    constexpr double s4 = 2.75573137070700676789e-06;
    constexpr double s5 = -2.50507602534068634195e-08;
    constexpr double s6 = 1.58969099521155010221e-10;
    const double z = x * x;
    const double v = z * x;
    const double r = s2 + z * (s3 + z * (s4 + z * (s5 + z * s6)));
    return x - ((z * (0.5 * tail - v * r) - tail) - v * s1);
}

// cos(x + tail) for |x| <= pi/4.
double cosineNearZero(double x, double tail)
{
    constexpr double c1 = 4.16666666666666019037e-02;
    constexpr double c2 = -1.38888888888741095749e-03;
    constexpr double c3 = 2.48015872894767294178e-05;
    constexpr double c4 = -2.75573143513906633035e-07;
    constexpr double c5 = 2.08757232129817482790e-09;
    constexpr double c6 = -1.13596475577881948265e-11;
    const double z = x * x;
    const double r = z * (c1 + z * (c2 + z * (c3 + z * (c4 + z * (c5 + z * c6)))));
    const double halfZ = 0.5 * z;
    const double w = 1.0 - halfZ;
    return w + (((1.0 - w) - halfZ) + (z * r - x * tail));
}

} // namespace

Turn turnOf(double radians)
{
    if (!(radians >= -kLargestReduced && radians <= kLargestReduced)) // NaN too
        return {std::sin(radians), std::cos(radians)};
    // The nearest whole number of quarter turns, without a call to the library's rounding.
    const double scaled = radians * kTwoOverPi;
    const auto quarters = static_cast<long long>(scaled + (scaled < 0 ? -0.5 : 0.5));
    const double k = static_cast<double>(quarters);
    const double high = radians - k * kHalfPiHigh;
    const double low = k * kHalfPiLow;
    const double x = high - low;
    const double tail = (high - x) - low;
    const double s = sineNearZero(x, tail);
    const double c = cosineNearZero(x, tail);
    switch (quarters & 3) {
    case 0:
        return {s, c};
    case 1:
        return {c, -s};
    case 2:
        return {-s, -c};
    default:
        return {-c, s};
    }
}

} // namespace quillet
