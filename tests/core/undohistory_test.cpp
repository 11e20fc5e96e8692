// The undo history: walking back and forth, the no-op rule, dropped redo steps, the bound.
#include "core/undohistory.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quillet;

namespace {

// A distinct state for every n below 32768.
DisplayMasks stateNo(int n)
{
    DisplayMasks s;
    s.d2 = static_cast<std::uint16_t>(n);
    s.rows[n % 8] = static_cast<std::uint8_t>(n % 251);
    return s;
}

// Undoes until nothing is left, returning the states shown on the way.
std::vector<DisplayMasks> undoAll(UndoHistory &h)
{
    std::vector<DisplayMasks> shown;
    while (const auto s = h.undo())
        shown.push_back(*s);
    return shown;
}

} // namespace

TEST(UndoHistory, UndoAndRedoWalkTheRecordedStates)
{
    UndoHistory h(stateNo(0));
    EXPECT_EQ(h.undo(), std::nullopt); // nothing before the first state
    EXPECT_EQ(h.redo(), std::nullopt);
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(h.record(stateNo(n)));

    EXPECT_EQ(h.undo(), stateNo(2));
    EXPECT_EQ(h.undo(), stateNo(1));
    EXPECT_EQ(h.undo(), stateNo(0));
    EXPECT_EQ(h.undo(), std::nullopt);
    EXPECT_EQ(h.current(), stateNo(0));

    EXPECT_EQ(h.redo(), stateNo(1));
    EXPECT_EQ(h.redo(), stateNo(2));
    EXPECT_EQ(h.redo(), stateNo(3));
    EXPECT_EQ(h.redo(), std::nullopt);
    EXPECT_EQ(h.current(), stateNo(3));
    EXPECT_EQ(h.undoSteps(), 3u);
}

TEST(UndoHistory, TheStateAlreadyShownIsNoStep)
{
    UndoHistory h(stateNo(0));
    EXPECT_FALSE(h.record(stateNo(0)));
    EXPECT_EQ(h.undoSteps(), 0u);

    h.record(stateNo(1));
    h.record(stateNo(2));
    EXPECT_FALSE(h.record(stateNo(2)));
    EXPECT_EQ(h.undoSteps(), 2u);

    // Showing an undone state records it again, which must neither add a step nor cost the
    // steps that can be redone.
    const auto shown = h.undo();
    ASSERT_TRUE(shown);
    EXPECT_FALSE(h.record(*shown));
    EXPECT_EQ(h.undoSteps(), 1u);
    EXPECT_EQ(h.redoSteps(), 1u);
    EXPECT_EQ(h.redo(), stateNo(2));
}

TEST(UndoHistory, ANewChangeAfterUndosDropsWhatCouldBeRedone)
{
    UndoHistory h(stateNo(0));
    for (int n = 1; n <= 4; ++n)
        h.record(stateNo(n));
    h.undo();
    h.undo();
    EXPECT_EQ(h.redoSteps(), 2u);

    // Even a change back to an undone state is a new step.
    EXPECT_TRUE(h.record(stateNo(4)));
    EXPECT_EQ(h.redoSteps(), 0u);
    EXPECT_EQ(h.redo(), std::nullopt);
    EXPECT_EQ(undoAll(h), (std::vector{stateNo(2), stateNo(1), stateNo(0)}));
}

TEST(UndoHistory, KeepsTheNewestStepsAndDropsTheOldestFirst)
{
    for (const std::size_t steps : {std::size_t{1}, std::size_t{3}, UndoHistory::kDefaultSteps}) {
        UndoHistory h(stateNo(0), steps);
        ASSERT_EQ(h.capacity(), steps);
        const int recorded = static_cast<int>(steps) + 5;
        for (int n = 1; n <= recorded; ++n)
            h.record(stateNo(n));
        EXPECT_EQ(h.undoSteps(), steps) << steps;

        const std::vector<DisplayMasks> shown = undoAll(h);
        ASSERT_EQ(shown.size(), steps) << steps;
        EXPECT_EQ(shown.front(), stateNo(recorded - 1)) << steps;
        EXPECT_EQ(shown.back(), stateNo(5)) << steps << ": the oldest state kept";
        EXPECT_EQ(h.current(), stateNo(5)) << steps;

        for (std::size_t n = 0; n < steps; ++n)
            ASSERT_TRUE(h.redo()) << steps;
        EXPECT_EQ(h.current(), stateNo(recorded)) << steps;

        // Past the ring's wrap: undo two, record one, and the order still holds.
        if (steps >= 3) {
            h.undo();
            h.undo();
            h.record(stateNo(30000));
            EXPECT_EQ(h.undo(), stateNo(recorded - 2)) << steps;
            EXPECT_EQ(h.undoSteps(), steps - 2) << steps;
        }
    }
}

TEST(UndoHistory, DefaultHoldsAThousandSteps)
{
    UndoHistory h;
    EXPECT_GE(h.capacity(), 1000u);
    EXPECT_EQ(h.current(), DisplayMasks{});
}

TEST(UndoHistory, RestartForgetsEveryStep)
{
    UndoHistory h(stateNo(0));
    h.record(stateNo(1));
    h.record(stateNo(2));
    h.undo();
    h.restart(stateNo(9));
    EXPECT_EQ(h.current(), stateNo(9));
    EXPECT_EQ(h.undo(), std::nullopt);
    EXPECT_EQ(h.redo(), std::nullopt);
    EXPECT_TRUE(h.record(stateNo(1)));
    EXPECT_EQ(h.undo(), stateNo(9));
}
