// The state of the three LED displays and the masks that light them.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quillet {

// One LED: exactly 1 means lit; every other value counts as unlit.
using Element = std::int64_t;
inline constexpr Element kLit = 1;
inline constexpr Element kUnlit = 0;

inline constexpr int kD1Segments = 8;   // A..G, DP; element k is mask bit k
inline constexpr int kD2Segments = 15;  // A..F, G1, G2, H, J, K, L, M, N, DP
inline constexpr int kMatrixSize = 8;   // columns and rows

using D1Bits = std::array<Element, kD1Segments>;
using D2Bits = std::array<Element, kD2Segments>;
// Indexed [column][row], origin top left; column 0 is bit 7 of its row value.
using MatrixBits = std::array<std::array<Element, kMatrixSize>, kMatrixSize>;
using MatrixRows = std::array<std::uint8_t, kMatrixSize>;

// The three displays by kind, named as quillet-mask and C declarations name them: seg7 is the
// editor's D1, seg14 its D2.
enum class Display { Seg7, Seg14, Matrix };
std::string_view displayName(Display display); // "seg7", "seg14" or "matrix"

// Which displays an operation covers.
using DisplaySelector = std::int64_t;
inline constexpr DisplaySelector kAllDisplays = 0;
inline constexpr DisplaySelector kD1 = 1;
inline constexpr DisplaySelector kD2 = 2;
inline constexpr DisplaySelector kMatrix = 3;
inline constexpr DisplaySelector kSavePass = 8; // stores the masks instead of showing them

constexpr bool covers(DisplaySelector selector, DisplaySelector display)
{
    return selector == kAllDisplays || selector == display;
}

constexpr bool isLit(Element e) { return e == kLit; }

std::uint32_t d1Mask(const D1Bits &d1bm);
std::uint32_t d2Mask(const D2Bits &d2bm);
std::uint8_t matrixRowValue(const MatrixBits &mtbm, int row);
MatrixRows matrixRowValues(const MatrixBits &mtbm);

} // namespace quillet
