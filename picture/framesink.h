// What a picture reader is asked for, and where it hands the frames it reads.
#pragma once

#include "core/imagematrix.h"

#include <optional>
#include <span>
#include <string>

namespace picture {

struct PictureRequest {
    std::string file;                 // shown in messages; "-" is standard input
    std::optional<std::string> bytes; // the picture itself when it came from standard input
};

// Where the reader hands a picture's frames, one at a time and in order, as a viewer shows them
// (an animation's frames composited, each disposal honoured). Either call may answer false to
// stop the reading: the sink has said why.
class FrameSink {
public:
    // The size a frame will have, from the picture's header, before any pixel is decoded.
    virtual bool size(int width, int height) = 0;
    // One frame: `height` rows of `width` pixels, top row first.
    virtual bool frame(int width, int height, std::span<const quillet::Rgba> pixels) = 0;

protected:
    ~FrameSink() = default;
};

} // namespace picture
