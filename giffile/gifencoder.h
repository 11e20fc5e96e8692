// The matrix's frames as an animated GIF: 8 by 8 pixels a frame, one pixel a LED, white where it
// is lit and black where it is dark, each frame shown for its delay, looping.
#pragma once

#include "core/animation.h"

#include <span>
#include <string>

namespace giffile {

// A GIF keeps delays in hundredths of a second: a frame's delay is rounded to the nearest
// hundredth (65,535 ms to 6,554), a remainder of 5 ms upward.
constexpr int gifDelayOf(int milliseconds)
{
    return (milliseconds + 5) / 10;
}

// The GIF's bytes; false, with giflib's words in `error`, when it cannot be made.
bool encodeGif(std::span<const quillet::Frame> frames, std::string &gif, std::string &error);

} // namespace giffile
