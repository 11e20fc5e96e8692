// Everything the user draws: the two digits and the matrix's frames, one of them shown.
#pragma once

#include "core/animation.h"
#include "core/displaymasks.h"

#include <cstdint>

namespace quillet {

struct Drawing {
    std::uint8_t d1 = 0;
    std::uint16_t d2 = 0;
    Animation animation;

    // The three displays as the window shows them: the digits and the current frame.
    DisplayMasks shown() const { return {d1, d2, animation.currentFrame().rows}; }

    friend bool operator==(const Drawing &, const Drawing &) = default;
};

} // namespace quillet
