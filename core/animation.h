// The matrix's frames: an animation the editor draws one frame at a time, each frame with the
// time it stays shown.
#pragma once

#include "core/displaymodel.h"
#include "core/framelimits.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quillet {

// A delay in milliseconds brought within kShortestFrameDelayMs..kLongestFrameDelayMs.
constexpr std::uint16_t clampedDelay(long long milliseconds)
{
    return static_cast<std::uint16_t>(milliseconds < kShortestFrameDelayMs  ? kShortestFrameDelayMs
                                      : milliseconds > kLongestFrameDelayMs ? kLongestFrameDelayMs
                                                                            : milliseconds);
}

struct Frame {
    MatrixRows rows{}; // the matrix's row values, top row first
    std::uint16_t delay = kDefaultFrameDelayMs;

    friend bool operator==(const Frame &, const Frame &) = default;
};

// At least one frame and at most kMostFrames, one of them current: the one the matrix shows and
// every matrix edit changes. Each operation acts on or beside the current frame.
class Animation {
public:
    // One blank frame.
    Animation() : list(1) {}
    // `frames` as they are, the first kMostFrames of them, or one blank frame for none; the
    // current one brought within them.
    explicit Animation(std::vector<Frame> frames, std::size_t current = 0);

    const std::vector<Frame> &frames() const { return list; }
    std::size_t count() const { return list.size(); }
    std::size_t current() const { return at; }
    const Frame &currentFrame() const { return list[at]; }
    bool isFull() const { return list.size() >= std::size_t(kMostFrames); }
    // One blank frame at the default delay: what there is before anyone draws frames.
    bool isPlain() const { return list.size() == 1 && list.front() == Frame{}; }

    // A blank frame after the current one, or a copy of it, which becomes current; it keeps the
    // current frame's delay. False, and nothing changes, when the animation is full.
    bool addBlank();
    bool duplicate();
    // Removes the current frame, and the one after it (or the new last one) becomes current;
    // the only frame is cleared instead (its delay stays).
    void remove();
    // Swaps the current frame with its neighbour; false at that end.
    bool moveEarlier();
    bool moveLater();
    // The frame before or after the current one becomes current, round from either end.
    void previous();
    void next();
    // Frame `index` becomes current, if there is one.
    void select(std::size_t index);

    void setDelay(long long milliseconds) { list[at].delay = clampedDelay(milliseconds); }
    void setRows(const MatrixRows &rows) { list[at].rows = rows; }

    // Replaces `removed` frames from `first` on with `inserted` (the undo history's way back and
    // forth) and makes `current` current; the caller keeps the animation within its limits.
    void splice(std::size_t first, std::size_t removed, std::span<const Frame> inserted,
                std::size_t current);

    friend bool operator==(const Animation &, const Animation &) = default;

private:
    bool insertAfterCurrent(const Frame &frame);

    std::vector<Frame> list;
    std::size_t at = 0;
};

} // namespace quillet
