// Whether a point lies on a rotated rectangle, the test every display shape answers.
#pragma once

#include "core/turn.h"

#include <cmath>

namespace quillet {

// (dx, dy) is the point relative to the rectangle's centre; `rotation` in radians,
// positive clockwise on screen (y grows downwards).
inline bool rotatedRectContains(double width, double height, double rotation, double dx,
                                double dy)
{
    const auto [s, c] = turnOf(rotation);
    const double u = dx * c + dy * s; // turned back into the shape's own frame
    const double v = -dx * s + dy * c;
    return std::abs(u) <= width / 2 && std::abs(v) <= height / 2;
}

} // namespace quillet
