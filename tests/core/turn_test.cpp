// The sine and cosine behind every turned shape and every click on one.
#include "core/turn.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using quillet::turnOf;

namespace {

// One unit in the last place of 1: the results lie within [-1, 1], so this bounds the error
// of the larger of the two and is far below anything a pixel could show.
constexpr double kTolerance = std::numeric_limits<double>::epsilon();

void expectMatchesLibrary(double radians)
{
    const quillet::Turn turn = turnOf(radians);
    EXPECT_NEAR(turn.sine, std::sin(radians), kTolerance) << "sine of " << radians;
    EXPECT_NEAR(turn.cosine, std::cos(radians), kTolerance) << "cosine of " << radians;
}

} // namespace

TEST(Turn, MatchesTheLibraryAcrossSeveralTurns)
{
    // Every quarter-turn case, both signs, and the edges between them (odd multiples of pi/4).
    for (int step = -20000; step <= 20000; ++step)
        expectMatchesLibrary(step * 0.001);
    for (int eighth = -17; eighth <= 17; eighth += 2)
        expectMatchesLibrary(eighth * M_PI / 4);
}

TEST(Turn, MatchesTheLibraryForTheDisplaysTurns)
{
    for (const double radians : {0.0, 1.570763, 0.3141526, -0.3141526, M_PI / 2, -M_PI, M_PI})
        expectMatchesLibrary(radians);
}

TEST(Turn, LargeAnglesStayAccurate)
{
    for (const double radians : {1000.25, -98765.4321, 999999.0, 1e6, -1e6, 3e7, -1e300})
        expectMatchesLibrary(radians);
}

TEST(Turn, NoTurnIsExact)
{
    const quillet::Turn none = turnOf(0.0);
    EXPECT_EQ(none.sine, 0.0);
    EXPECT_EQ(none.cosine, 1.0);
}

TEST(Turn, NotANumberGivesNotANumber)
{
    for (const double bad : {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()}) {
        const quillet::Turn turn = turnOf(bad);
        EXPECT_TRUE(std::isnan(turn.sine));
        EXPECT_TRUE(std::isnan(turn.cosine));
    }
}
