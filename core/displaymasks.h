// The three displays packed as their masks: what the undo history keeps for one step.
#pragma once

#include "core/displaymodel.h"

#include <cstdint>

namespace quillet {

// Packing keeps lit and unlit, which is all that any reader of the state can tell apart: a value
// other than 1 reads as unlit in the masks, the fills, a toggle and an invert alike, so it packs
// as unlit. Every writer stores only 0 or 1, and for those states unpacking gives back the very
// same elements.
struct DisplayMasks {
    std::uint8_t d1 = 0;  // bit k is d1bm[k]
    std::uint16_t d2 = 0; // bit k is d2bm[k]; bit 15 is always 0
    MatrixRows rows{};    // row value r: bit 7 - c is mtbm[c][r]

    friend bool operator==(const DisplayMasks &, const DisplayMasks &) = default;
};

DisplayMasks masksOf(const DisplayState &state);

// Rewrites every element of the three displays from the masks, each as 0 or 1.
void applyMasks(const DisplayMasks &masks, DisplayState &state);

} // namespace quillet
