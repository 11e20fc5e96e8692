// The frame operations: where a frame goes, which becomes current, the ends and the limits.
#include "core/animation.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quillet;

namespace {

// Frame n: its top row holds n, its delay is 10 * n + 10 (distinct for every n below 6553).
Frame frameNo(int n)
{
    Frame frame;
    frame.rows[0] = static_cast<std::uint8_t>(n);
    frame.delay = static_cast<std::uint16_t>(10 * n + 10);
    return frame;
}

std::vector<Frame> framesNo(std::initializer_list<int> numbers)
{
    std::vector<Frame> frames;
    for (const int n : numbers)
        frames.push_back(frameNo(n));
    return frames;
}

} // namespace

TEST(Animation, StartsAsOneBlankFrameAtTheDefaultDelay)
{
    const Animation animation;
    // A new animation holds one blank frame at delay 100 and counts as plain.
    EXPECT_EQ(animation.count(), 1u);
    EXPECT_EQ(animation.current(), 0u);
    EXPECT_EQ(animation.currentFrame(), Frame{});
    EXPECT_EQ(animation.currentFrame().delay, 100);
    EXPECT_TRUE(animation.isPlain());
}

TEST(Animation, IsPlainOnlyAsOneBlankFrameAtTheDefaultDelay)
{
    Animation drawn;
    // Any one of drawn rows, a changed delay or a second frame makes an animation not plain.
    drawn.setRows({1});
    Animation slower;
    slower.setDelay(250);
    Animation two;
    two.addBlank();
    for (const Animation *animation : {&drawn, &slower, &two})
        EXPECT_FALSE(animation->isPlain());
}

TEST(Animation, NewAndDuplicateGoAfterTheCurrentFrameWithItsDelay)
{
    // Frames 1, 2, 3 with index 1 (frame 2) current; addBlank inserts at index 2 with blank rows
    // and frame 2's delay of 30, makes it current, and shifts frame 3 to index 3.
    Animation animation(framesNo({1, 2, 3}), 1);
    ASSERT_TRUE(animation.addBlank());
    EXPECT_EQ(animation.current(), 2u);
    EXPECT_EQ(animation.currentFrame(), (Frame{MatrixRows{}, frameNo(2).delay}));
    EXPECT_EQ(animation.frames()[3], frameNo(3));

    animation.select(0);
    // Duplicate copies frame 1 into index 1 and makes the copy current.
    ASSERT_TRUE(animation.duplicate());
    EXPECT_EQ(animation.current(), 1u);
    EXPECT_EQ(animation.frames(),
              (std::vector<Frame>{frameNo(1), frameNo(1), frameNo(2),
                                  Frame{MatrixRows{}, frameNo(2).delay}, frameNo(3)}));
}

TEST(Animation, RemoveTakesTheFollowingFrameOrTheNewLastAndClearsTheOnlyOne)
{
    Animation animation(framesNo({1, 2, 3}), 1);
    // Removing index 1 of {1,2,3} leaves index 1 current, which is now frame 3; removing that last
    // frame makes the new last frame, index 0, current.
    animation.remove();
    EXPECT_EQ(animation.frames(), framesNo({1, 3}));
    EXPECT_EQ(animation.current(), 1u) << "the frame after the removed one";
    animation.remove();
    EXPECT_EQ(animation.frames(), framesNo({1}));
    EXPECT_EQ(animation.current(), 0u) << "the new last frame";

    // The only frame is never removed: its rows are cleared and its delay of 20 kept.
    animation.remove();
    ASSERT_EQ(animation.count(), 1u);
    EXPECT_EQ(animation.currentFrame().rows, MatrixRows{}) << "cleared";
    EXPECT_EQ(animation.currentFrame().delay, frameNo(1).delay) << "the delay stays";
}

TEST(Animation, MovesSwapWithTheNeighbourAndStopAtTheEnds)
{
    Animation animation(framesNo({1, 2, 3}), 0);
    // A move at an end returns false and changes nothing; a move that succeeds keeps the same
    // frame current at its new index.
    EXPECT_FALSE(animation.moveEarlier());
    EXPECT_EQ(animation.frames(), framesNo({1, 2, 3}));
    ASSERT_TRUE(animation.moveLater());
    EXPECT_EQ(animation.frames(), framesNo({2, 1, 3}));
    EXPECT_EQ(animation.current(), 1u) << "the moved frame stays current";
    ASSERT_TRUE(animation.moveLater());
    EXPECT_EQ(animation.frames(), framesNo({2, 3, 1}));
    EXPECT_FALSE(animation.moveLater());
    EXPECT_EQ(animation.current(), 2u);
    ASSERT_TRUE(animation.moveEarlier());
    EXPECT_EQ(animation.frames(), framesNo({2, 1, 3}));
    EXPECT_EQ(animation.current(), 1u);
}

TEST(Animation, PreviousAndNextGoRoundFromEitherEnd)
{
    Animation animation(framesNo({1, 2, 3}), 0);
    // Wraps at both ends: previous from 0 goes to 2, next from 2 goes to 0; with one frame both
    // stay at 0.
    animation.previous();
    EXPECT_EQ(animation.current(), 2u);
    animation.next();
    EXPECT_EQ(animation.current(), 0u);
    animation.next();
    EXPECT_EQ(animation.current(), 1u);
    animation.previous();
    EXPECT_EQ(animation.current(), 0u);

    Animation one;
    one.next();
    one.previous();
    EXPECT_EQ(one.current(), 0u);
}

TEST(Animation, SelectIgnoresAFrameThatIsNotThere)
{
    Animation animation(framesNo({1, 2, 3}), 1);
    // Index 3 is one past the end of three frames, so current stays 1.
    animation.select(3);
    EXPECT_EQ(animation.current(), 1u);
    animation.select(2);
    EXPECT_EQ(animation.current(), 2u);
}

TEST(Animation, DelaysAreKeptWithinTheirLimits)
{
    const struct {
        long long asked;
        int kept;
    } cases[] = {{-5, 10},   {0, 10},        {9, 10},        {10, 10},          {11, 11},
                 {125, 125}, {65535, 65535}, {65536, 65535}, {1LL << 40, 65535}};
    for (const auto &c : cases) {
        Animation animation;
        // setDelay takes a long long and clamps it to 10..65535, so -5 gives 10 and 2^40 gives
        // 65535 rather than a wrapped value.
        animation.setDelay(c.asked);
        EXPECT_EQ(animation.currentFrame().delay, c.kept) << c.asked;
    }
}

TEST(Animation, HoldsAtMostTheLimitOfFrames)
{
    // kMostFrames - 1 frames leave room for exactly one more; the duplicate fills it, after which
    // addBlank and duplicate both return false.
    Animation animation(std::vector<Frame>(kMostFrames - 1), 0);
    EXPECT_FALSE(animation.isFull());
    ASSERT_TRUE(animation.duplicate());
    EXPECT_TRUE(animation.isFull());
    EXPECT_FALSE(animation.addBlank());
    EXPECT_FALSE(animation.duplicate());
    EXPECT_EQ(animation.count(), std::size_t(kMostFrames));
    EXPECT_EQ(animation.current(), 1u) << "a refused frame changes nothing";

    // Too many frames are cut to kMostFrames, and the current index kMostFrames + 3 is clamped to
    // the last index.
    const Animation tooMany(std::vector<Frame>(kMostFrames + 5), kMostFrames + 3);
    EXPECT_EQ(tooMany.count(), std::size_t(kMostFrames));
    EXPECT_EQ(tooMany.current(), std::size_t(kMostFrames - 1));
}

TEST(Animation, NoFramesMakeOneBlankFrame)
{
    // An empty list still gives one blank frame, and the asked current 4 becomes 0.
    const Animation animation(std::vector<Frame>{}, 4);
    EXPECT_EQ(animation.count(), 1u);
    EXPECT_EQ(animation.current(), 0u);
}

TEST(Animation, SpliceReplacesARunAndKeepsOneFrameAtLeast)
{
    Animation animation(framesNo({1, 2, 3, 4}), 0);
    const std::vector<Frame> inserted = framesNo({7, 8, 9});
    // splice(1, 2, ...) replaces indexes 1 and 2 (frames 2 and 3) with 7, 8, 9, giving
    // {1,7,8,9,4}, and current is set to the given 3 (frame 9).
    animation.splice(1, 2, inserted, 3);
    EXPECT_EQ(animation.frames(), framesNo({1, 7, 8, 9, 4}));
    EXPECT_EQ(animation.current(), 3u);

    // Removing all five frames with nothing inserted still leaves one frame, and current 2 is
    // clamped to 0.
    animation.splice(0, 5, {}, 2);
    EXPECT_EQ(animation.count(), 1u);
    EXPECT_EQ(animation.current(), 0u);
}
