// The undo history's ring of steps, each the difference between two drawings.
#include "core/undohistory.h"

#include <algorithm>
#include <span>

namespace quillet {

namespace {

// How many frames two lists share at their start, and then at their end without overlapping.
struct Common {
    // first counts equal frames from the front; last counts equal frames from the back, found only
    // among those the front match left over.
    std::size_t first = 0, last = 0;
};

Common commonEnds(const std::vector<Frame> &a, const std::vector<Frame> &b)
{
    Common common;
    const std::size_t shorter = std::min(a.size(), b.size());
    while (common.first < shorter && a[common.first] == b[common.first])
        ++common.first;
    // The back scan stops at shorter - first so the two runs never overlap: for a = [A,B,A] and b
    // = [A,A], first is 1, last is capped at 1 and becomes 1, so the step replaces [B] with
    // nothing.
    while (common.last < shorter - common.first &&
           a[a.size() - 1 - common.last] == b[b.size() - 1 - common.last])
        ++common.last;
    return common;
}

Drawing drawingOf(const DisplayMasks &masks)
{
    // The digits come from the masks as they are; the rows become the one frame of a new
    // animation.
    return {masks.d1, masks.d2, Animation({Frame{masks.rows}})};
}

} // namespace

// At least one slot, so the modulo in at() and newStep() never divides by zero.
UndoHistory::UndoHistory(const DisplayMasks &first, std::size_t steps)
    : ring(std::max<std::size_t>(steps, 1))
{
    restart(first);
}

void UndoHistory::restart(const DisplayMasks &first)
{
    restart(drawingOf(first));
}

void UndoHistory::restart(const Drawing &first)
{
    // Steps already in the ring are not cleared; with count 0 they cannot be reached, and
    // newStep() reuses their slots.
    oldest = 0;
    count = 0;
    cursor = 0;
    now = first;
}

void UndoHistory::Step::keepFrames(const Frame *removedFrames, const Frame *insertedFrames)
{
    const std::size_t total = std::size_t(removed) + inserted;
    // A reused slot may hold frames spilled by an earlier step; resetting first makes frames()
    // read the inline array when the new frames fit.
    spilled.reset();
    Frame *into = inlineFrames.data();
    if (total > kInlineFrames) {
        spilled = std::make_unique<Frame[]>(total);
        into = spilled.get();
    }
    std::copy(removedFrames, removedFrames + removed, into);
    std::copy(insertedFrames, insertedFrames + inserted, into + removed);
}

UndoHistory::Step &UndoHistory::newStep()
{
    // Dropping the redo steps first also frees a slot when the cursor is behind a full ring.
    count = cursor; // what could have been redone is gone
    if (count == ring.size()) {
        // With three slots, oldest 0 and count 3: oldest becomes 1, count 2, and at(2) is ring[0],
        // the slot of the step just dropped.
        oldest = (oldest + 1) % ring.size(); // full: the oldest step goes
        --count;
    }
    Step &step = at(count);
    cursor = ++count;
    return step;
}

bool UndoHistory::record(const Drawing &drawing)
{
    const std::vector<Frame> &before = now.animation.frames();
    const std::vector<Frame> &after = drawing.animation.frames();
    const bool framesChanged = before != after;
    if (!framesChanged && drawing.d1 == now.d1 && drawing.d2 == now.d2) {
        // A changed selection alone is taken into the shown drawing without a step.
        now.animation.select(drawing.animation.current());
        return false;
    }
    Step &step = newStep();
    step.d1Before = now.d1;
    step.d1After = drawing.d1;
    step.d2Before = now.d2;
    step.d2After = drawing.d2;
    step.currentBefore = static_cast<std::uint16_t>(now.animation.current());
    step.currentAfter = static_cast<std::uint16_t>(drawing.animation.current());
    // With unchanged frames, first at the end and last 0 make removed and inserted both 0, so no
    // frame is copied.
    const Common common = framesChanged ? commonEnds(before, after) : Common{before.size(), 0};
    step.first = static_cast<std::uint16_t>(common.first);
    step.removed = static_cast<std::uint16_t>(before.size() - common.first - common.last);
    step.inserted = static_cast<std::uint16_t>(after.size() - common.first - common.last);
    step.keepFrames(before.data() + common.first, after.data() + common.first);
    now = drawing;
    return true;
}

bool UndoHistory::record(const DisplayMasks &shown)
{
    // The whole shown display is compared, so a record of what is already shown adds no step.
    if (shown == current())
        return false;
    // Only the digits and the current frame change: a step of at most one frame, recorded
    // without copying the other frames.
    Step &step = newStep();
    step.d1Before = now.d1;
    step.d1After = shown.d1;
    step.d2Before = now.d2;
    step.d2After = shown.d2;
    step.currentBefore = step.currentAfter = static_cast<std::uint16_t>(now.animation.current());
    step.first = step.currentBefore;
    const Frame before = now.animation.currentFrame();
    Frame after = before;
    after.rows = shown.rows;
    // When only the digits changed, the step keeps no frame at all.
    step.removed = step.inserted = before == after ? 0 : 1;
    step.keepFrames(&before, &after);
    now.d1 = shown.d1;
    now.d2 = shown.d2;
    now.animation.setRows(shown.rows);
    return true;
}

void UndoHistory::apply(const Step &step, bool forward)
{
    const Frame *removedFrames = step.frames();
    // keepFrames() stored the removed frames before the inserted ones.
    const Frame *insertedFrames = removedFrames + step.removed;
    if (forward) {
        now.d1 = step.d1After;
        now.d2 = step.d2After;
        now.animation.splice(step.first, step.removed, {insertedFrames, step.inserted},
                             step.currentAfter);
    } else {
        now.d1 = step.d1Before;
        now.d2 = step.d2Before;
        now.animation.splice(step.first, step.inserted, {removedFrames, step.removed},
                             step.currentBefore);
    }
}

std::optional<DisplayMasks> UndoHistory::undo()
{
    if (cursor == 0)
        return std::nullopt;
    // The cursor moves first: the step just behind the shown drawing is the one undone.
    apply(at(--cursor), false);
    return current();
}

std::optional<DisplayMasks> UndoHistory::redo()
{
    if (cursor == count)
        return std::nullopt;
    // The step just ahead of the cursor is applied; then the cursor passes it.
    apply(at(cursor++), true);
    return current();
}

} // namespace quillet
