// Where the arrow keys lead among the elements of a display.
#include "core/elementsteps.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using quillet::elementAfterStep;
using quillet::ElementPlace;
using quillet::Step;

namespace {

// A seven-segment digit with its point, laid out like the editor's first digit:
// A top, B upper right, C lower right, D bottom, E lower left, F upper left, G middle, DP.
const std::vector<ElementPlace> kDigit{{60, 0},   {120, 60}, {120, 180}, {60, 240},
                                       {0, 180},  {0, 60},   {60, 120},  {150, 240}};
enum { A, B, C, D, E, F, G, DP };

std::vector<ElementPlace> grid(int size, int spacing)
{
    std::vector<ElementPlace> places;
    for (int row = 0; row < size; ++row)
        for (int column = 0; column < size; ++column)
            places.push_back({column * spacing, row * spacing});
    return places;
}

struct Case {
    int from;
    Step step;
    int to;
    const char *why;
};

} // namespace

TEST(ElementSteps, ArrowsFollowTheDigitsShape)
{
    const Case cases[] = {
        {A, Step::Down, G, "straight down beats the nearer bars off to the sides"},
        {G, Step::Down, D, "straight down again"},
        {D, Step::Up, G, "straight up"},
        {G, Step::Up, A, "straight up to the top"},
        {A, Step::Right, B, "the bar nearest to the right"},
        {A, Step::Left, F, "the bar nearest to the left"},
        {F, Step::Right, B, "across the digit, level"},
        {E, Step::Right, C, "across the digit, level, below"},
        {B, Step::Down, C, "down the right side"},
        {C, Step::Up, B, "up the right side"},
        {D, Step::Right, DP, "the point beside the bottom bar"},
        {DP, Step::Left, D, "back from the point"},
        {D, Step::Down, D, "nothing lies below the bottom bar: stay"},
        {A, Step::Up, A, "nothing lies above the top bar: stay"},
        {F, Step::Left, F, "nothing lies left of the left side: stay"},
        {DP, Step::Right, DP, "nothing lies right of the point: stay"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(elementAfterStep(kDigit, c.from, c.step), c.to) << c.why;
}

TEST(ElementSteps, OnAGridEveryArrowMovesOneDotAndStopsAtTheEdge)
{
    const std::vector<ElementPlace> places = grid(8, 34);
    for (int row = 0; row < 8; ++row) {
        for (int column = 0; column < 8; ++column) {
            const int at = row * 8 + column;
            SCOPED_TRACE("row " + std::to_string(row) + ", column " + std::to_string(column));
            EXPECT_EQ(elementAfterStep(places, at, Step::Right), column < 7 ? at + 1 : at);
            EXPECT_EQ(elementAfterStep(places, at, Step::Left), column > 0 ? at - 1 : at);
            EXPECT_EQ(elementAfterStep(places, at, Step::Down), row < 7 ? at + 8 : at);
            EXPECT_EQ(elementAfterStep(places, at, Step::Up), row > 0 ? at - 8 : at);
        }
    }
}

TEST(ElementSteps, OneStepAheadCountsAndSidewaysCountsTwiceAsMuch)
{
    // A neighbour a single pixel ahead is ahead.
    EXPECT_EQ(elementAfterStep({{0, 0}, {1, 0}}, 0, Step::Right), 1);
    EXPECT_EQ(elementAfterStep({{0, 0}, {0, 1}}, 0, Step::Down), 1);
    // Ahead 10 and 4 aside (10 + 2 * 4 = 18) beats straight ahead 20...
    EXPECT_EQ(elementAfterStep({{0, 0}, {10, 4}, {20, 0}}, 0, Step::Right), 1);
    // ...and ahead 10 and 6 aside (10 + 2 * 6 = 22) does not.
    EXPECT_EQ(elementAfterStep({{0, 0}, {10, 6}, {20, 0}}, 0, Step::Right), 2);
    EXPECT_EQ(elementAfterStep({{0, 0}, {6, -10}, {0, -20}}, 0, Step::Up), 2);
}

TEST(ElementSteps, TiesGoToTheLowerIndex)
{
    // Two elements equally far down, one to each side.
    const std::vector<ElementPlace> places{{50, 0}, {80, 50}, {20, 50}};
    EXPECT_EQ(elementAfterStep(places, 0, Step::Down), 1);
}

TEST(ElementSteps, AnIndexOutsideThePlacesStaysAsItIs)
{
    EXPECT_EQ(elementAfterStep(kDigit, -1, Step::Right), -1);
    EXPECT_EQ(elementAfterStep(kDigit, 8, Step::Left), 8);
    EXPECT_EQ(elementAfterStep({}, 0, Step::Up), 0);
}
