// Which element is which bit of which mask.
#include "core/displaymodel.h"
#include "tests/support/testdisplays.h"

#include <gtest/gtest.h>

using namespace quillet;
using test::litSegments;

TEST(DisplayModel, D1BitsFollowSegmentIndices)
{
    EXPECT_EQ(d1Mask(litSegments<D1Bits>({0, 1, 2, 3, 4, 5, 6, 7})), 255u);
    EXPECT_EQ(d1Mask(litSegments<D1Bits>({7})), 128u);
    EXPECT_EQ(d1Mask(litSegments<D1Bits>({0})), 1u);
}

TEST(DisplayModel, D2HasFifteenBits)
{
    D2Bits all{};
    all.fill(kLit);
    EXPECT_EQ(d2Mask(all), 32767u);
    EXPECT_EQ(d2Mask(litSegments<D2Bits>({14})), 16384u);
}

TEST(DisplayModel, OnlyExactlyOneCountsAsLit)
{
    D1Bits d1{};
    d1[0] = 2;
    d1[1] = -1;
    d1[2] = kLit;
    EXPECT_EQ(d1Mask(d1), 4u);
}

TEST(DisplayModel, MatrixIsColumnFirstWithLeftColumnAsTopBit)
{
    MatrixBits m{};
    m[0][0] = kLit; // top left
    EXPECT_EQ(matrixRowValues(m), (MatrixRows{128, 0, 0, 0, 0, 0, 0, 0}));

    m = {};
    m[7][7] = kLit; // bottom right
    EXPECT_EQ(matrixRowValues(m), (MatrixRows{0, 0, 0, 0, 0, 0, 0, 1}));

    m = {};
    m[2][0] = kLit; // third dot from the left in the top row
    EXPECT_EQ(matrixRowValues(m), (MatrixRows{32, 0, 0, 0, 0, 0, 0, 0}));

    m = {};
    m[0].fill(kLit); // the whole left column
    EXPECT_EQ(matrixRowValues(m), (MatrixRows{128, 128, 128, 128, 128, 128, 128, 128}));
}
