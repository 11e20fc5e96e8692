// The undo history's ring of states.
#include "core/undohistory.h"

namespace quillet {

UndoHistory::UndoHistory(const DisplayMasks &first, std::size_t steps) : ring(steps + 1)
{
    restart(first);
}

void UndoHistory::restart(const DisplayMasks &first)
{
    oldest = 0;
    count = 1;
    cursor = 0;
    ring[0] = first;
}

bool UndoHistory::record(const DisplayMasks &state)
{
    if (state == current())
        return false;
    count = cursor + 1; // what could have been redone is gone
    if (count == ring.size()) {
        oldest = (oldest + 1) % ring.size(); // full: the oldest state goes
        --count;
    }
    at(count) = state;
    cursor = count++;
    return true;
}

std::optional<DisplayMasks> UndoHistory::undo()
{
    if (cursor == 0)
        return std::nullopt;
    --cursor;
    return current();
}

std::optional<DisplayMasks> UndoHistory::redo()
{
    if (cursor + 1 == count)
        return std::nullopt;
    ++cursor;
    return current();
}

} // namespace quillet
