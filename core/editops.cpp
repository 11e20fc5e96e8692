// Matrix edits. Shifts walk away from the edge they fill, so no dot is overwritten unread.
#include "core/editops.h"

namespace quillet {

namespace {
// Index of the last row and the last column, 7.
constexpr int kLast = kMatrixSize - 1;
}

void invert(MatrixBits &mtbm)
{
    for (auto &column : mtbm) {
        for (Element &dot : column)
            dot = isLit(dot) ? kUnlit : kLit;
    }
}

// Rows are copied in ascending order, so each source row is read before it is overwritten. Row 0
// falls off the top, and row 7 is darkened.
void shiftUp(MatrixBits &mtbm)
{
    for (auto &column : mtbm) {
        for (int r = 0; r < kLast; ++r)
            column[r] = column[r + 1];
        column[kLast] = kUnlit;
    }
}

void shiftDown(MatrixBits &mtbm)
{
    for (auto &column : mtbm) {
        for (int r = kLast; r > 0; --r)
            column[r] = column[r - 1];
        column[0] = kUnlit;
    }
}

// Whole columns move left. Column 0 is lost and column 7 is darkened.
void shiftLeft(MatrixBits &mtbm)
{
    for (int c = 0; c < kLast; ++c)
        mtbm[c] = mtbm[c + 1];
    mtbm[kLast].fill(kUnlit);
}

void shiftRight(MatrixBits &mtbm)
{
    for (int c = kLast; c > 0; --c)
        mtbm[c] = mtbm[c - 1];
    mtbm[0].fill(kUnlit);
}

// Clockwise, new [c][r] is old [r][7 - c], so the old top-left dot (0, 0) moves to column 7, row
// 0, the top right. Counter-clockwise takes it to column 0, row 7, the bottom left.
void rotate(MatrixBits &mtbm, Rotation rotation)
{
    const MatrixBits old = mtbm; // every dot is read from the copy, never from a written one
    for (int c = 0; c < kMatrixSize; ++c) {
        for (int r = 0; r < kMatrixSize; ++r)
            mtbm[c][r] = rotation == Rotation::Clockwise ? old[r][kLast - c] : old[kLast - r][c];
    }
}

// The value is taken once from the clicked dot before any write. The whole row or column then gets
// that same value, so clicking a lit dot with Row darkens the entire row, even dots that were
// unlit.
void clickDot(MatrixBits &mtbm, int column, int row, Spread spread)
{
    const Element value = toggled(mtbm[column][row]);
    switch (spread) {
    case Spread::Row:
        for (auto &eachColumn : mtbm)
            eachColumn[row] = value;
        break;
    case Spread::Column:
        mtbm[column].fill(value);
        break;
    case Spread::Dot:
        mtbm[column][row] = value;
        break;
    }
}

} // namespace quillet
