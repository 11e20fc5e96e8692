// Whole-display edits behind the fill, clear, invert, shift and rotate buttons.
#pragma once

#include "core/displaymodel.h"

namespace quillet {

template <typename Bits> void fill(Bits &bits) { bits.fill(kLit); }
template <typename Bits> void clear(Bits &bits) { bits.fill(kUnlit); }
inline void fill(MatrixBits &mtbm)
{
    for (auto &column : mtbm)
        column.fill(kLit);
}
inline void clear(MatrixBits &mtbm)
{
    for (auto &column : mtbm)
        column.fill(kUnlit);
}

// Lit dots go dark; every other dot (any value but 1) lights.
void invert(MatrixBits &mtbm);

// Shifts push dots over the edge and fill the freed row or column with dark dots.
void shiftUp(MatrixBits &mtbm);
void shiftDown(MatrixBits &mtbm);
void shiftLeft(MatrixBits &mtbm);
void shiftRight(MatrixBits &mtbm);

enum class Rotation { Clockwise, CounterClockwise };
void rotate(MatrixBits &mtbm, Rotation rotation);

// A click's new value for an element: 0 for a lit one, 1 for any other value.
constexpr Element toggled(Element e) { return isLit(e) ? kUnlit : kLit; }

// How far a click on a matrix dot reaches: the dot alone, its whole row (Shift) or its whole
// column (Ctrl).
enum class Spread { Dot, Row, Column };

// Toggles dot (column, row) and gives its new value to every dot the spread reaches.
void clickDot(MatrixBits &mtbm, int column, int row, Spread spread);

} // namespace quillet
