// The frames of a picture or an animation as matrix modules, collected within limits that keep
// the memory a run may take bounded, whatever file it is given.
#pragma once

#include "core/framelimits.h"
#include "core/imagematrix.h"

#include <cstdint>
#include <span>
#include <vector>

namespace quillet {

// The limits, checked before a frame's pixels are read wherever the picture's header tells its
// size: a frame of the largest size takes 64 MiB as pixels, and the masks of all frames 8 MiB.
struct PictureLimits {
    int largestSide = 16384;                // pixels, either side
    std::int64_t mostFramePixels = 16777216; // 4096 x 4096
    int mostFrames = kMostFrames;
    std::int64_t mostModules = 1048576; // in all frames together
};

struct CutOptions {
    bool scale = false;  // each frame reduced to one 8x8 by blocks (square frames only)
    bool invert = false; // dark pixels light instead of bright ones
    ChainStart chain = ChainStart::Left;
};

// One frame: its modules, rows of modules from the top, each row from the chain's start.
using FrameModules = std::vector<MatrixRows>;

class PictureModules {
public:
    enum class Problem {
        None,
        NotModules,     // a side is no multiple of 8 (or zero)
        NotSquare,      // with scale: the frame is not square
        NotScalable,    // with scale: a square frame whose side is no multiple of 8
        SizeChanged,    // not the size of the frames before it
        SideTooLarge,   // a side beyond the limits' largest
        FrameTooLarge,  // more pixels than a frame may hold
        TooManyFrames,  // a frame beyond the most there may be
        TooManyModules, // modules beyond the most in all frames
    };

    explicit PictureModules(CutOptions options, PictureLimits limits = {})
        : options(options), limits(limits)
    {
    }

    // Whether a frame of this size can be taken: asked before its pixels are read. False, with
    // problem() set, when it cannot; nothing changes either way.
    bool acceptsSize(int width, int height);

    // Takes one frame of `height` rows of `width` pixels, top row first, shown for `delayMs`.
    // False, with problem() set and nothing taken, when it breaks a rule.
    bool addFrame(int width, int height, std::span<const Rgba> pixels,
                  int delayMs = kDefaultFrameDelayMs);

    const std::vector<FrameModules> &frames() const { return taken; }
    // Each frame's delay in milliseconds, by frames()'s index.
    const std::vector<int> &delays() const { return delaysMs; }
    const PictureLimits &limitsInForce() const { return limits; }
    Problem problem() const { return trouble; }
    // The frame size the problem is about.
    int problemWidth() const { return troubleWidth; }
    int problemHeight() const { return troubleHeight; }
    // The size of the frames taken so far; 0 before the first.
    int frameWidth() const { return width; }
    int frameHeight() const { return height; }

private:
    bool refuse(Problem problem, int frameWidth, int frameHeight);
    std::int64_t modulesPerFrame(int frameWidth, int frameHeight) const;

    CutOptions options;
    PictureLimits limits;
    std::vector<FrameModules> taken;
    std::vector<int> delaysMs;
    std::int64_t moduleCount = 0;
    int width = 0, height = 0;
    Problem trouble = Problem::None;
    int troubleWidth = 0, troubleHeight = 0;
};

} // namespace quillet
