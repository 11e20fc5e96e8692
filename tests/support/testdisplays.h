// Small builders for display states, written independently of the code under test.
#pragma once

#include "core/displaymodel.h"

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace quillet::test {

template <typename Bits> Bits litSegments(std::initializer_list<int> lit)
{
    Bits bits{};
    for (int k : lit)
        bits[k] = kLit;
    return bits;
}

// A digit's elements from its mask: bit k lights element k.
template <typename Bits> Bits bitsOf(std::uint32_t mask)
{
    Bits bits{};
    for (std::size_t k = 0; k < bits.size(); ++k)
        bits[k] = (mask >> k) & 1u;
    return bits;
}

inline MatrixBits matrixFromRows(const std::array<int, kMatrixSize> &rows)
{
    MatrixBits m{};
    for (int r = 0; r < kMatrixSize; ++r)
        for (int c = 0; c < kMatrixSize; ++c)
            m[c][r] = (rows[r] >> (7 - c)) & 1;
    return m;
}

inline std::array<int, kMatrixSize> rowsOf(const MatrixBits &m)
{
    std::array<int, kMatrixSize> rows{};
    for (int r = 0; r < kMatrixSize; ++r)
        for (int c = 0; c < kMatrixSize; ++c)
            if (m[c][r] == kLit)
                rows[r] += 1 << (7 - c);
    return rows;
}

} // namespace quillet::test
