// The frame operations: each keeps at least one frame, at most kMostFrames, and a current one.
#include "core/animation.h"

#include <algorithm>
#include <utility>

namespace quillet {

// A vector longer than kMostFrames is cut first and an empty one then gets a blank frame, so the
// list always holds between one and kMostFrames frames before `at` is clamped.
Animation::Animation(std::vector<Frame> frames, std::size_t current) : list(std::move(frames))
{
    if (list.size() > std::size_t(kMostFrames))
        list.resize(kMostFrames);
    if (list.empty())
        list.resize(1);
    // The list is never empty here, so size() - 1 cannot wrap; a current of 7 with three frames
    // becomes 2.
    at = std::min(current, list.size() - 1);
}

bool Animation::insertAfterCurrent(const Frame &frame)
{
    if (isFull())
        return false;
    // The new frame goes in at at + 1 and `at` moves onto it, so the inserted frame is current;
    // from the last frame this appends.
    list.insert(list.begin() + std::ptrdiff_t(at + 1), frame);
    ++at;
    return true;
}

bool Animation::addBlank()
{
    // Blank rows, but with the current frame's delay.
    return insertAfterCurrent(Frame{MatrixRows{}, list[at].delay});
}

bool Animation::duplicate()
{
    return insertAfterCurrent(list[at]); // a copy: the insertion may move the original
}

void Animation::remove()
{
    // The last frame is never erased, which keeps the animation from emptying; only its rows are
    // cleared.
    if (list.size() == 1) {
        list.front().rows = {};
        return;
    }
    list.erase(list.begin() + std::ptrdiff_t(at));
    // Erasing slides the following frame into `at`; only when the last frame was removed does the
    // clamp step back to the new last one.
    at = std::min(at, list.size() - 1);
}

bool Animation::moveEarlier()
{
    if (at == 0)
        return false;
    std::swap(list[at - 1], list[at]);
    --at;
    return true;
}

bool Animation::moveLater()
{
    if (at + 1 == list.size())
        return false;
    std::swap(list[at], list[at + 1]);
    ++at;
    return true;
}

void Animation::previous()
{
    // From frame 0 this wraps to size() - 1, the last frame.
    at = (at == 0 ? list.size() : at) - 1;
}

void Animation::next()
{
    // The last frame wraps to frame 0; with a single frame current stays 0.
    at = (at + 1) % list.size();
}

void Animation::select(std::size_t index)
{
    if (index < list.size())
        at = index;
}

void Animation::splice(std::size_t first, std::size_t removed, std::span<const Frame> inserted,
                       std::size_t current)
{
    // Nothing is checked here: first and first + removed must lie within the list.
    const auto from = list.begin() + std::ptrdiff_t(first);
    list.erase(from, from + std::ptrdiff_t(removed));
    list.insert(list.begin() + std::ptrdiff_t(first), inserted.begin(), inserted.end());
    // Removing every frame and inserting none would empty the list, so one blank frame is put
    // back.
    if (list.empty())
        list.resize(1);
    at = std::min(current, list.size() - 1);
}

} // namespace quillet
