// The state of the three LED displays and the masks that light them.
#pragma once

#include "core/display.h"

#include <array>
#include <cstdint>

namespace quillet {

// One LED: exactly 1 means lit; every other value counts as unlit.
using Element = std::int64_t;
inline constexpr Element kLit = 1;
inline constexpr Element kUnlit = 0;

inline constexpr int kD1Segments = factsOf(Display::Seg7).elements;  // A..G, DP: element k is bit k
inline constexpr int kD2Segments = factsOf(Display::Seg14).elements; // A..F, G1, G2, H..N, DP
inline constexpr int kMatrixSize = 8;                                // columns and rows
static_assert(kMatrixSize * kMatrixSize == factsOf(Display::Matrix).elements);

using D1Bits = std::array<Element, kD1Segments>;
using D2Bits = std::array<Element, kD2Segments>;
// Indexed [column][row], origin top left; column 0 is bit 7 of its row value.
using MatrixBits = std::array<std::array<Element, kMatrixSize>, kMatrixSize>;
using MatrixRows = std::array<std::uint8_t, kMatrixSize>;

// All three displays: what the editor shows, and what quillet-mask reads a mask into.
struct DisplayState {
    D1Bits d1bm{};
    D2Bits d2bm{};
    MatrixBits mtbm{};

    friend bool operator==(const DisplayState &, const DisplayState &) = default;
};

constexpr bool isLit(Element e) { return e == kLit; }

std::uint32_t d1Mask(const D1Bits &d1bm);
std::uint32_t d2Mask(const D2Bits &d2bm);
std::uint8_t matrixRowValue(const MatrixBits &mtbm, int row);
MatrixRows matrixRowValues(const MatrixBits &mtbm);

} // namespace quillet
