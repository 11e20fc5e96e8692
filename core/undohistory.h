// The run's history of what the user drew, for undo and redo.
#pragma once

#include "core/drawing.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace quillet {

// A bounded list of drawings with a cursor on the one shown. Recording after undos drops the
// steps that could have been redone; when the list is full, the oldest step goes first.
//
// A step keeps only what changed: the digits before and after, the current frame before and
// after, and the run of frames that differs (a matrix edit changes one frame, a new frame adds
// one, a move swaps two), so a thousand steps over ten thousand frames stay small. Steps live in
// a ring allocated once; only a step that changes more than four frames takes memory of its own.
//
// Choosing another frame is no step: undo goes back to the frame a step changed, wherever the
// user has gone since.
class UndoHistory {
public:
    static constexpr std::size_t kDefaultSteps = 1000;

    // `first` is shown, as a drawing of one frame, with nothing before it; `steps` is how many
    // undos the history holds (at least one).
    explicit UndoHistory(const DisplayMasks &first = {}, std::size_t steps = kDefaultSteps);

    // Forgets every step: `first` is shown, with nothing to undo or redo.
    void restart(const DisplayMasks &first);
    void restart(const Drawing &first);

    // Makes `drawing` the one shown, one step after the current one, unless it differs from the
    // current one in nothing but its current frame (which it then takes without a step).
    // Returns whether it recorded a step.
    bool record(const Drawing &drawing);
    // The same for the displays as shown: the digits and the current frame's rows.
    bool record(const DisplayMasks &shown);

    // Moves one step back (or forward) and returns the displays to show, with drawing() whole;
    // nothing at either end.
    std::optional<DisplayMasks> undo();
    std::optional<DisplayMasks> redo();

    DisplayMasks current() const { return now.shown(); }
    const Drawing &drawing() const { return now; }
    std::size_t undoSteps() const { return cursor; }
    std::size_t redoSteps() const { return count - cursor; }
    std::size_t capacity() const { return ring.size(); }

private:
    static constexpr std::size_t kInlineFrames = 4;

    // One change: `removed` frames from `first` on were replaced by `inserted` ones.
    struct Step {
        std::uint8_t d1Before = 0, d1After = 0;
        std::uint16_t d2Before = 0, d2After = 0;
        std::uint16_t currentBefore = 0, currentAfter = 0;
        std::uint16_t first = 0, removed = 0, inserted = 0;
        // The removed frames, then the inserted ones.
        std::array<Frame, kInlineFrames> inlineFrames{};
        std::unique_ptr<Frame[]> spilled; // instead, when they do not fit

        void keepFrames(const Frame *removedFrames, const Frame *insertedFrames);
        const Frame *frames() const { return spilled ? spilled.get() : inlineFrames.data(); }
    };
    static_assert(kMostFrames <= 65535, "a step counts frames in 16 bits");

    // The next free step of the ring, after dropping what could have been redone (and the
    // oldest step when the ring is full).
    Step &newStep();
    void apply(const Step &step, bool forward);
    Step &at(std::size_t age) { return ring[(oldest + age) % ring.size()]; }

    std::vector<Step> ring;
    std::size_t oldest = 0; // ring index of the oldest step kept
    std::size_t count = 0;  // steps kept
    std::size_t cursor = 0; // steps behind the drawing shown
    Drawing now;
};

} // namespace quillet
