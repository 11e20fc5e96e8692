// Sine and cosine of a turn, worked out here rather than by the maths library: drawing the
// turned display shapes at start-up would otherwise read the pages of libm's sincos and its
// tables for a handful of numbers.
#pragma once

namespace quillet {

struct Turn {
    double sine;
    double cosine;
};

// Differs from the maths library's sin and cos by at most 2^-52 (an ulp of 1) for any angle of
// up to a million radians either way; larger angles are handed to the library.
Turn turnOf(double radians);

} // namespace quillet
