// Where an arrow key leads among the elements of a display.
#include "core/elementsteps.h"

#include <cstdlib>
#include <limits>

namespace quillet {

namespace {

// How far `to` lies from `from` in the direction of `step` (along) and off its line (across).
struct Reach {
    std::int64_t along;
    std::int64_t across;
};

Reach reachOf(ElementPlace from, ElementPlace to, Step step)
{
    const std::int64_t dx = to.x - from.x;
    const std::int64_t dy = to.y - from.y;
    switch (step) {
    case Step::Left:
        return {-dx, std::abs(dy)};
    case Step::Right:
        return {dx, std::abs(dy)};
    case Step::Up:
        return {-dy, std::abs(dx)};
    case Step::Down:
        return {dy, std::abs(dx)};
    }
    return {0, 0};
}

} // namespace

int elementAfterStep(const std::vector<ElementPlace> &places, int from, Step step)
{
    if (from < 0 || static_cast<std::size_t>(from) >= places.size())
        return from;
    int best = from;
    std::int64_t bestScore = std::numeric_limits<std::int64_t>::max();
    for (std::size_t i = 0; i < places.size(); ++i) {
        const Reach reach = reachOf(places[from], places[i], step);
        if (reach.along <= 0)
            continue;
        const std::int64_t score = reach.along + 2 * reach.across;
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

} // namespace quillet
