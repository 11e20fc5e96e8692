// The fixed geometry of the three LED displays: origins, sizes, angles and segment places.
#pragma once

#include <array>
#include <cstdint>

namespace geometry {

inline constexpr std::int64_t kD1OriginX = 50, kD1OriginY = 50;
inline constexpr std::int64_t kD2OriginX = 300, kD2OriginY = 50;
inline constexpr std::int64_t kMatrixOriginX = 550, kMatrixOriginY = 50;
inline constexpr std::int64_t kDotSpacing = 34;

// Both a hair below the angle they stand for; kept exactly so the shapes match to the pixel.
inline constexpr double kQuarterTurn = 1.570763;  // a bar so turned lies horizontal
inline constexpr double kDiagonalLean = 0.3141526; // 18 degrees, the lean of H, K, L and N

inline constexpr double kBarThickness = 14;
inline constexpr double kBarLength = 100;
inline constexpr double kBarCorner = 15; // wider than the bar: fully rounded ends
inline constexpr double kBorderWidth = 2.5;
inline constexpr double kPointLength = 16;     // the decimal point: a 16 by 14 pill
inline constexpr double kHalfBarLength = 46;   // G1 and G2, with an 8 pixel gap between
inline constexpr double kThinBarThickness = 12; // the centre bars and diagonals of D2
inline constexpr double kDotDiameter = 20;

struct Offset {
    std::int64_t dx, dy;
};

// Draw point of each segment relative to its display's origin, by segment index.
inline constexpr std::array<Offset, 8> kD1Offsets{
    {{60, 0}, {120, 60}, {120, 180}, {60, 240}, {0, 180}, {0, 60}, {60, 120}, {150, 240}}};
inline constexpr std::array<Offset, 15> kD2Offsets{{{60, 0},
                                                    {120, 60},
                                                    {120, 180},
                                                    {60, 240},
                                                    {0, 180},
                                                    {0, 60},
                                                    {33, 120},
                                                    {87, 120},
                                                    {30, 60},
                                                    {60, 60},
                                                    {90, 60},
                                                    {30, 180},
                                                    {60, 180},
                                                    {90, 180},
                                                    {150, 240}}};

} // namespace geometry
