// The run's history of display states, for undo and redo.
#pragma once

#include "core/displaymasks.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace quillet {

// A bounded list of states with a cursor on the one shown. Recording after undos drops the
// states that could have been redone; when the list is full, the oldest state goes first.
// Every state is kept in a ring allocated once, so recording never allocates.
class UndoHistory {
public:
    static constexpr std::size_t kDefaultSteps = 1000;

    // `first` is shown, with nothing before it; `steps` is how many undos the history holds.
    explicit UndoHistory(const DisplayMasks &first = {}, std::size_t steps = kDefaultSteps);

    // Forgets every step: `first` is shown, with nothing to undo or redo.
    void restart(const DisplayMasks &first);

    // Makes `state` the state shown, one step after the current one, unless it is the current
    // one already. Returns whether it recorded a step.
    bool record(const DisplayMasks &state);

    // Moves one step back (or forward) and returns the state to show; nothing at either end.
    std::optional<DisplayMasks> undo();
    std::optional<DisplayMasks> redo();

    const DisplayMasks &current() const { return at(cursor); }
    std::size_t undoSteps() const { return cursor; }
    std::size_t redoSteps() const { return count - 1 - cursor; }
    std::size_t capacity() const { return ring.size() - 1; }

private:
    // The state `age` places after the oldest one kept.
    DisplayMasks &at(std::size_t age) { return ring[(oldest + age) % ring.size()]; }
    const DisplayMasks &at(std::size_t age) const { return ring[(oldest + age) % ring.size()]; }

    std::vector<DisplayMasks> ring; // capacity() + 1 states: the first one and a state per step
    std::size_t oldest = 0;         // ring index of the oldest state kept
    std::size_t count = 1;          // states kept, at least the one shown
    std::size_t cursor = 0;         // the state shown, counted from the oldest
};

} // namespace quillet
