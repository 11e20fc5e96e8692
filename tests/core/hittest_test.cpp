// The rotated-rectangle test behind every click on a segment or dot.
#include "core/hittest.h"

#include <gtest/gtest.h>

using quillet::rotatedRectContains;

namespace {
constexpr double kQuarterTurn = 1.570763;
constexpr double kLean = 0.3141526;
} // namespace

TEST(HitTest, QuarterTurnedBarLiesHorizontal)
{
    // a 14 by 100 bar turned a quarter: 100 wide, 14 high on screen
    EXPECT_TRUE(rotatedRectContains(14, 100, kQuarterTurn, 49, 6));
    EXPECT_TRUE(rotatedRectContains(14, 100, kQuarterTurn, -49, -6));
    EXPECT_FALSE(rotatedRectContains(14, 100, kQuarterTurn, 0, 8));
    EXPECT_FALSE(rotatedRectContains(14, 100, kQuarterTurn, 51, 0));
}

TEST(HitTest, ClockwiseLeanPutsTheUpperEndRight)
{
    // K leans like a slash: its upper end (local v = -50) is to the right of the centre
    const double upperX = 50 * std::sin(kLean);
    const double upperY = -50 * std::cos(kLean);
    EXPECT_TRUE(rotatedRectContains(12, 100, kLean, upperX - 1, upperY + 2));
    EXPECT_FALSE(rotatedRectContains(12, 100, kLean, -upperX, upperY + 2));
    EXPECT_TRUE(rotatedRectContains(12, 100, -kLean, -upperX + 1, upperY + 2));
}

TEST(HitTest, UnturnedEdges)
{
    EXPECT_TRUE(rotatedRectContains(20, 20, 0, 10, 10));
    EXPECT_FALSE(rotatedRectContains(20, 20, 0, 10.01, 0));
}
