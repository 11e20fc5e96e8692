// The frames the editor opens with: the stored ones, their current frame, and the matrix's own
// mask over it.
#include "core/framestext.h"
#include "core/storedframes.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quillet;

namespace {

// Three frames whose rows and delays all differ, so a test can tell which frame came back as
// current and which one a mask replaced.
const std::vector<Frame> kFrames{{{1}, 100}, {{2}, 200}, {{3}, 300}};

} // namespace

// The number as the editor writes it, decimal digits alone; anything else is the first frame.
TEST(StoredFrames, TheStoredFramesWithTheirCurrentOne)
{
    const std::string text = storedFramesText(kFrames);
    // Numbers count from 1, so "2" selects index 1. "0" falls to the first frame. Anything past
    // the last frame, even a number too long for any integer, stops at the last frame, index 2. A
    // sign, a space, a fraction or trailing letters give the first frame.
    const struct {
        const char *number;
        std::size_t current;
    } cases[] = {{"2", 1},
                 {"3", 2},
                 {"1", 0},
                 {"0", 0},
                 {"4", 2},
                 {"10001", 2},
                 {"99999999999999999999999", 2},
                 {"", 0},
                 {"-2", 0},
                 {"+2", 0},
                 {"2.9", 0},
                 {" 2", 0},
                 {"2x", 0},
                 {"x", 0}};
    for (const auto &c : cases) {
        // With no matrix mask given, every stored frame comes back unchanged, and only the current
        // index depends on the number.
        const StoredFrames stored = restoredFrames(text, c.number, std::nullopt);
        EXPECT_EQ(stored.status, StoredFrames::Status::Read);
        EXPECT_EQ(stored.animation.frames(), kFrames);
        EXPECT_EQ(stored.animation.current(), c.current) << c.number;
    }
}

TEST(StoredFrames, TheMatrixOwnMaskIsTheCurrentFrame)
{
    // The mask {9, 9} replaces the rows of frame 2 (index 1) alone; that frame's delay of 200 and
    // the other frames stay as stored.
    const StoredFrames stored = restoredFrames(storedFramesText(kFrames), "2", MatrixRows{9, 9});
    std::vector<Frame> expected = kFrames;
    expected[1].rows = {9, 9};
    EXPECT_EQ(stored.animation.frames(), expected);
    EXPECT_EQ(stored.animation.current(), 1u);
}

TEST(StoredFrames, WithoutFramesTheMatrixIsTheOneFrame)
{
    // An empty text reads as Absent and a text that is not frames as Unreadable. Either way the
    // result is one frame holding the matrix mask at the default delay, or one default Frame when
    // there is no mask.
    for (const char *text : {"", "100: 1, 2"}) {
        const StoredFrames stored = restoredFrames(text, "3", MatrixRows{5});
        EXPECT_EQ(stored.status,
                  *text ? StoredFrames::Status::Unreadable : StoredFrames::Status::Absent);
        EXPECT_EQ(stored.animation.frames(), (std::vector<Frame>{{{5}, kDefaultFrameDelayMs}}));
        EXPECT_EQ(restoredFrames(text, "1", std::nullopt).animation.frames(),
                  std::vector<Frame>(1));
    }
}

TEST(StoredFrames, AFramesNumberCountsFromOne)
{
    const struct {
        const char *text;
        long long number;
    } cases[] = {{"1", 1},  {"12", 12}, {"0", 1},         {"00", 1},       {"", 1},
                 {"1a", 1}, {"-1", 1},  {"10000", 10000}, {"10001", 10001}};
    for (const auto &c : cases)
        EXPECT_EQ(storedFrameNumber(c.text), c.number) << c.text;
    // A number too long for any integer still compares above kMostFrames rather than wrapping to a
    // small frame number.
    EXPECT_GT(storedFrameNumber("123456789012345678901234567890"), kMostFrames);
}
