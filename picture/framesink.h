// What a picture reader is asked for, and where it hands the frames it reads.
#pragma once

#include "core/imagematrix.h"
#include "core/framelimits.h"

#include <optional>
#include <span>
#include <string>

namespace picture {

struct PictureRequest {
    std::string file;                 // shown in messages; "-" is standard input
    std::optional<std::string> bytes; // the picture itself when it came from standard input
};

// Where the reader hands a picture's frames, one at a time and in order, as a browser shows them
// (an animation's frames composed, each disposal honoured). Either call may answer false to
// stop the reading: the sink has said why.
class FrameSink {
public:
    // The size a frame will have, from the picture's header, before any pixel is decoded.
    virtual bool size(int width, int height) = 0;
    // One frame: `height` rows of `width` pixels, top row first, shown for `delayMs`
    // milliseconds (a still picture: quillet::kDefaultFrameDelayMs).
    virtual bool frame(int width, int height, std::span<const quillet::Rgba> pixels,
                       int delayMs) = 0;

protected:
    ~FrameSink() = default;
};

// A frame's delay as browsers play it: 10 ms or less (a GIF's 0 or 1 hundredth of a second,
// which many GIFs carry to mean "as fast as you like") shows for the default.
constexpr int playedDelayMs(int delayMs)
{
    return delayMs <= 10 ? quillet::kDefaultFrameDelayMs : delayMs;
}

} // namespace picture
