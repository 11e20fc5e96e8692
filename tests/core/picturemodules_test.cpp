// Frames collected as modules: every frame one size, the limits named, nothing taken on refusal.
#include "core/picturemodules.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quillet;
using Problem = PictureModules::Problem;

namespace {

// The size_t product keeps width times height from overflowing int. Every pixel is opaque black.
std::vector<Rgba> blackFrame(int width, int height)
{
    return std::vector<Rgba>(std::size_t(width) * std::size_t(height), Rgba{0, 0, 0, 255});
}

} // namespace

TEST(PictureModules, FramesOfOneSizeAreTakenInOrder)
{
    PictureModules modules({});
    auto lit = blackFrame(16, 8);
    // Index 0 is the top-left pixel.
    lit[0] = Rgba{255, 255, 255, 255};
    ASSERT_TRUE(modules.addFrame(16, 8, blackFrame(16, 8)));
    ASSERT_TRUE(modules.addFrame(16, 8, lit));
    ASSERT_EQ(modules.frames().size(), 2u);
    EXPECT_EQ(modules.frames()[0], (FrameModules{MatrixRows{}, MatrixRows{}}));
    // A 16 by 8 frame holds two 8 by 8 modules. The white top-left pixel becomes 0x80 in row 0 of
    // the first module.
    EXPECT_EQ(modules.frames()[1], (FrameModules{MatrixRows{0x80}, MatrixRows{}}));
    EXPECT_EQ(modules.problem(), Problem::None);
    EXPECT_EQ(modules.frameWidth(), 16);
    EXPECT_EQ(modules.frameHeight(), 8);

    // A refused frame records the problem and its size, but the frames already taken are kept.
    EXPECT_FALSE(modules.addFrame(8, 16, blackFrame(8, 16)));
    EXPECT_EQ(modules.problem(), Problem::SizeChanged);
    EXPECT_EQ(modules.problemWidth(), 8);
    EXPECT_EQ(modules.problemHeight(), 16);
    EXPECT_EQ(modules.frames().size(), 2u);
    // One side changed is a change too.
    for (const auto &[width, height] : {std::pair{8, 8}, std::pair{16, 16}}) {
        PictureModules oneSide({});
        ASSERT_TRUE(oneSide.addFrame(16, 8, blackFrame(16, 8)));
        EXPECT_FALSE(oneSide.acceptsSize(width, height)) << width << " x " << height;
        EXPECT_EQ(oneSide.problem(), Problem::SizeChanged);
    }
}

TEST(PictureModules, ScaleMakesOneModuleOfASquareFrame)
{
    // With scale a 16 by 16 frame becomes one 8 by 8 module from its 2 by 2 blocks. The white
    // block at x 14 and 15, y 0 and 1 becomes the top-right dot, which is 0x01 in row 0.
    PictureModules modules({.scale = true});
    auto frame = blackFrame(16, 16);
    for (int y = 0; y < 2; ++y)
        for (int x = 14; x < 16; ++x)
            frame[std::size_t(y) * 16 + x] = Rgba{255, 255, 255, 255};
    ASSERT_TRUE(modules.addFrame(16, 16, frame));
    EXPECT_EQ(modules.frames()[0], (FrameModules{MatrixRows{0x01}}));
    EXPECT_FALSE(modules.acceptsSize(32, 8));
    EXPECT_EQ(modules.problem(), Problem::NotSquare);
    // A square of another side is told apart: --scale needs whole blocks.
    for (const int side : {100, 12, 0}) {
        PictureModules scaled({.scale = true});
        EXPECT_FALSE(scaled.acceptsSize(side, side)) << side;
        EXPECT_EQ(scaled.problem(), Problem::NotScalable) << side;
    }
    EXPECT_FALSE(PictureModules({.scale = true}).acceptsSize(100, 50));
}

TEST(PictureModules, TheLimitsAreTheDocumentedOnes)
{
    const PictureLimits limits;
    EXPECT_EQ(limits.largestSide, 16384);
    EXPECT_EQ(limits.mostFramePixels, 4096 * 4096);
    EXPECT_EQ(limits.mostFrames, 10000);
    EXPECT_EQ(limits.mostModules, 1048576);
}

TEST(PictureModules, EachLimitIsNamedBeforeAnyPixelIsNeeded)
{
    struct Case {
        int width, height;
        Problem problem;
    };
    const PictureLimits limits;
    // 16384 times 1032 is above 4096 squared (16,777,216), while 16384 times 1024 equals it and is
    // accepted. 100000 by 1 is under the pixel limit, but its side alone is too large.
    const Case cases[] = {
        {limits.largestSide + 8, 8, Problem::SideTooLarge},
        {8, limits.largestSide + 1, Problem::SideTooLarge},
        {100000, 1, Problem::SideTooLarge},
        {limits.largestSide, 1032, Problem::FrameTooLarge}, // 16,908,288 pixels
        {12, 8, Problem::NotModules},
        {0, 0, Problem::NotModules},
        {0, 8, Problem::NotModules},
        {8, 0, Problem::NotModules},
        {limits.largestSide, 1024, Problem::None}, // exactly at the pixel limit
        {8, limits.largestSide, Problem::None},    // a side exactly at its limit
    };
    for (const Case &c : cases) {
        PictureModules modules({});
        // acceptsSize returns true exactly when the problem it records is None.
        EXPECT_EQ(modules.acceptsSize(c.width, c.height), c.problem == Problem::None)
            << c.width << " x " << c.height;
        EXPECT_EQ(modules.problem(), c.problem) << c.width << " x " << c.height;
    }
}

TEST(PictureModules, FramesAndModulesStopAtTheirLimits)
{
    // The designated initialiser lowers only mostFrames and keeps the other default limits.
    PictureModules frames({}, {.mostFrames = 3});
    const auto small = blackFrame(8, 8);
    for (int f = 0; f < 3; ++f)
        ASSERT_TRUE(frames.addFrame(8, 8, small)) << f;
    EXPECT_FALSE(frames.acceptsSize(8, 8));
    EXPECT_EQ(frames.problem(), Problem::TooManyFrames);
    EXPECT_FALSE(frames.addFrame(8, 8, small));
    EXPECT_EQ(frames.frames().size(), 3u);

    // Frames of four modules, at most ten modules: two frames fit, a third would pass the limit.
    PictureModules modules({}, {.mostModules = 10});
    const auto wide = blackFrame(32, 8);
    ASSERT_TRUE(modules.addFrame(32, 8, wide));
    ASSERT_TRUE(modules.addFrame(32, 8, wide));
    EXPECT_FALSE(modules.acceptsSize(32, 8));
    EXPECT_EQ(modules.problem(), Problem::TooManyModules);
    EXPECT_EQ(modules.frames().size(), 2u);
    // With --scale a frame is one module, whatever its size.
    PictureModules scaled({.scale = true}, {.mostModules = 2});
    ASSERT_TRUE(scaled.addFrame(32, 32, blackFrame(32, 32)));
    ASSERT_TRUE(scaled.addFrame(32, 32, blackFrame(32, 32)));
    EXPECT_FALSE(scaled.acceptsSize(32, 32));
}

TEST(PictureModules, PixelsThatAreNotTheSizeGivenAreRefused)
{
    PictureModules modules({});
    // Pixels for 8 by 7 are given with a stated size of 8 by 8. The mismatch is refused and
    // nothing is stored.
    EXPECT_FALSE(modules.addFrame(8, 8, blackFrame(8, 7)));
    EXPECT_EQ(modules.problem(), Problem::NotModules);
    EXPECT_TRUE(modules.frames().empty());
}
