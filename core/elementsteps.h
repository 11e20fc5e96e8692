// Moving among the elements of one display from the keyboard: where an arrow key leads.
#pragma once

#include <cstdint>
#include <vector>

namespace quillet {

// The centre of a segment or dot, in window pixels.
struct ElementPlace {
    std::int64_t x = 0;
    std::int64_t y = 0;
};

enum class Step { Left, Right, Up, Down };

// The element an arrow key leads to from places[from]: among the elements lying strictly further
// in that direction, the one nearest by the distance along the direction plus twice the
// distance across it, so that the element straight ahead wins over a nearer one far off to the
// side (on the matrix, always the next dot in the row or column). Ties go to the lower index.
// `from` itself when nothing lies that way, or when `from` is not an index of `places`.
int elementAfterStep(const std::vector<ElementPlace> &places, int from, Step step);

} // namespace quillet
