// Masks formed from the display state: only elements holding exactly 1 count.
#include "core/displaymodel.h"

namespace quillet {

namespace {

// Packs the elements into a mask one bit per index: bit k is set only when element k holds exactly
// 1. For example, elements {1, 0, 1, 2} give 0b0101 = 5, since the 2 counts as unlit.
template <typename Bits> std::uint32_t maskOf(const Bits &bits)
{
    std::uint32_t mask = 0;
    for (std::size_t k = 0; k < bits.size(); ++k) {
        if (isLit(bits[k]))
            mask |= 1u << k;
    }
    return mask;
}

} // namespace

std::uint32_t d1Mask(const D1Bits &d1bm) { return maskOf(d1bm); }

std::uint32_t d2Mask(const D2Bits &d2bm) { return maskOf(d2bm); }

// Column c lands in bit 7 - c, so column 0 is the high bit. A row with only columns 0 and 7 lit
// gives 128 + 1 = 129. With eight columns the value always fits the byte.
std::uint8_t matrixRowValue(const MatrixBits &mtbm, int row)
{
    unsigned value = 0;
    for (int c = 0; c < kMatrixSize; ++c) {
        if (isLit(mtbm[c][row]))
            value |= 1u << (kMatrixSize - 1 - c);
    }
    return static_cast<std::uint8_t>(value);
}

MatrixRows matrixRowValues(const MatrixBits &mtbm)
{
    MatrixRows rows{};
    for (int r = 0; r < kMatrixSize; ++r)
        rows[r] = matrixRowValue(mtbm, r);
    return rows;
}

} // namespace quillet
