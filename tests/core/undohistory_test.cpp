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

// ---- drawings of several frames

namespace {

Frame frameNo(int n)
{
    Frame frame;
    frame.rows[n % 8] = static_cast<std::uint8_t>(n);
    frame.delay = static_cast<std::uint16_t>(10 + n);
    return frame;
}

Drawing drawingOf(int frames, std::size_t current = 0)
{
    std::vector<Frame> list;
    for (int n = 0; n < frames; ++n)
        list.push_back(frameNo(n));
    return {1, 2, Animation(list, current)};
}

} // namespace

TEST(UndoHistory, UndoesAndRedoesEveryFrameOperation)
{
    // Each operation from the same drawing of five frames, the third current.
    const struct {
        const char *what;
        void (*operation)(Animation &);
    } operations[] = {
        {"new", [](Animation &a) { a.addBlank(); }},
        {"duplicate", [](Animation &a) { a.duplicate(); }},
        {"remove", [](Animation &a) { a.remove(); }},
        {"earlier", [](Animation &a) { a.moveEarlier(); }},
        {"later", [](Animation &a) { a.moveLater(); }},
        {"delay", [](Animation &a) { a.setDelay(4000); }},
        {"rows",
         [](Animation &a) {
             a.setRows({9, 9, 9});
         }},
    };
    for (const auto &op : operations) {
        const Drawing before = drawingOf(5, 2);
        Drawing after = before;
        op.operation(after.animation);
        ASSERT_NE(after, before) << op.what;

        UndoHistory h;
        h.restart(before);
        EXPECT_TRUE(h.record(after)) << op.what;
        EXPECT_EQ(h.undo(), before.shown()) << op.what;
        EXPECT_EQ(h.drawing(), before) << op.what;
        EXPECT_EQ(h.redo(), after.shown()) << op.what;
        EXPECT_EQ(h.drawing(), after) << op.what;
    }
}

TEST(UndoHistory, ChoosingAFrameIsNoStepAndUndoGoesBackToTheFrameChanged)
{
    UndoHistory h;
    Drawing drawing = drawingOf(4, 1);
    h.restart(drawing);
    drawing.animation.setRows({7});
    ASSERT_TRUE(h.record(drawing));

    drawing.animation.select(3);
    EXPECT_FALSE(h.record(drawing));
    EXPECT_EQ(h.undoSteps(), 1u);
    EXPECT_EQ(h.drawing().animation.current(), 3u) << "the history follows the frame chosen";

    ASSERT_TRUE(h.undo());
    EXPECT_EQ(h.drawing(), drawingOf(4, 1)) << "back on frame 2, as it was";
    drawing = h.drawing();
    drawing.animation.select(0);
    EXPECT_FALSE(h.record(drawing));
    EXPECT_EQ(h.redoSteps(), 1u) << "choosing a frame keeps what can be redone";
    ASSERT_TRUE(h.redo());
    EXPECT_EQ(h.drawing().animation.current(), 1u);
    EXPECT_EQ(h.drawing().animation.currentFrame().rows, (MatrixRows{7}));
}

TEST(UndoHistory, AStepKeepsOnlyTheFramesThatChanged)
{
    // Frame operations on ten thousand frames: a thousand steps undo and redo exactly, and the
    // history walks back to the very first drawing.
    Drawing drawing = drawingOf(kMostFrames - 10, 500);
    const Drawing first = drawing;
    UndoHistory h;
    h.restart(drawing);
    std::vector<Drawing> shown{drawing};
    for (int n = 0; n < 40; ++n) {
        Animation &a = drawing.animation;
        switch (n % 5) {
        case 0:
            a.duplicate();
            break;
        case 1:
            a.moveLater(); // past the copy: a swap of two equal frames would change nothing
            break;
        case 2:
            a.setRows({static_cast<std::uint8_t>(n)});
            drawing.d1 = static_cast<std::uint8_t>(n);
            break;
        case 3:
            a.remove();
            break;
        case 4:
            a.select(a.current() + 97);
            a.addBlank();
            break;
        }
        ASSERT_TRUE(h.record(drawing)) << n;
        shown.push_back(drawing);
    }
    for (std::size_t n = shown.size() - 1; n > 0; --n) {
        ASSERT_TRUE(h.undo());
        ASSERT_EQ(h.drawing(), shown[n - 1]) << n;
    }
    EXPECT_EQ(h.drawing(), first);
    while (h.redo()) {
    }
    EXPECT_EQ(h.drawing(), shown.back());
}

TEST(UndoHistory, ReplacingEveryFrameIsOneStep)
{
    UndoHistory h;
    const Drawing before = drawingOf(3);
    h.restart(before);
    Drawing after = drawingOf(12, 7);
    after.animation.setRows({1, 2, 3});
    ASSERT_TRUE(h.record(after));
    EXPECT_EQ(h.undoSteps(), 1u);
    ASSERT_TRUE(h.undo());
    EXPECT_EQ(h.drawing(), before);
    ASSERT_TRUE(h.redo());
    EXPECT_EQ(h.drawing(), after);
}

// After an undo, the next step takes the place of the one undone: a small step there keeps its
// own frames, not the large one's.
TEST(UndoHistory, ASmallStepWhereALargeOneWasKeepsItsOwnFrames)
{
    UndoHistory h;
    const Drawing before = drawingOf(3);
    h.restart(before);
    ASSERT_TRUE(h.record(drawingOf(12, 7))); // more frames than a step holds in place
    ASSERT_TRUE(h.undo());
    Drawing edited = before;
    edited.animation.setRows({9, 9, 9});
    ASSERT_TRUE(h.record(edited));
    ASSERT_TRUE(h.undo());
    EXPECT_EQ(h.drawing(), before);
    ASSERT_TRUE(h.redo());
    EXPECT_EQ(h.drawing(), edited);
}

TEST(UndoHistory, ShownMasksChangeTheCurrentFrameOfADrawing)
{
    UndoHistory h;
    h.restart(drawingOf(3, 2));
    DisplayMasks shown = h.current();
    shown.rows = {5, 5};
    shown.d2 = 300;
    ASSERT_TRUE(h.record(shown));
    EXPECT_EQ(h.drawing().animation.frames()[2].rows, (MatrixRows{5, 5}));
    EXPECT_EQ(h.drawing().animation.frames()[2].delay, frameNo(2).delay);
    EXPECT_EQ(h.drawing().d2, 300);
    ASSERT_TRUE(h.undo());
    EXPECT_EQ(h.drawing(), drawingOf(3, 2));
}

TEST(UndoHistory, AFrameMadeLikeItsNeighbourIsStillOneStepBack)
{
    // Frames alike side by side must not be taken for frames the step left alone.
    const Frame a = frameNo(1), b = frameNo(2);
    for (const std::size_t edited : {std::size_t{0}, std::size_t{1}}) {
        UndoHistory h;
        const Drawing before{0, 0, Animation({a, b}, edited)};
        h.restart(before);
        Drawing after = before;
        after.animation.setRows(edited == 0 ? b.rows : a.rows);
        after.animation.setDelay(edited == 0 ? b.delay : a.delay);
        ASSERT_TRUE(h.record(after)) << edited;
        ASSERT_TRUE(h.undo());
        EXPECT_EQ(h.drawing(), before) << edited;
        ASSERT_TRUE(h.redo());
        EXPECT_EQ(h.drawing(), after) << edited;
    }
}
