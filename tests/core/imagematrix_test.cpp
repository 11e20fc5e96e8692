// Pictures to matrix dots: the half-way rules for light and alpha, blocks, and sizes.
#include "core/imagematrix.h"
#include "tests/support/testdisplays.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quillet;
using test::rowsOf;

namespace {

using Rows = std::array<int, kMatrixSize>;
// Every row at 255 means all 64 dots are lit.
constexpr Rows kAllLit{255, 255, 255, 255, 255, 255, 255, 255};
constexpr Rows kAllDark{};

// A picture is stored as its rows from the top, each row left to right, so pixel (x, y) sits at
// index y * width + x.
struct Picture {
    int width, height;
    std::vector<Rgba> pixels;

    Picture(int w, int h, Rgba fill) : width(w), height(h), pixels(std::size_t(w) * h, fill) {}
    Rgba &at(int x, int y) { return pixels[std::size_t(y) * width + x]; }
};

// Converts a picture and fails the test if it is refused, still returning all-dark rows so the
// caller's comparison runs.
Rows dots(const Picture &picture, bool invert = false)
{
    const auto m = matrixFromPixels(picture.width, picture.height, picture.pixels, invert);
    EXPECT_TRUE(m);
    return m ? rowsOf(*m) : Rows{};
}

constexpr Rgba kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};

} // namespace

// A dot is lit when its luma is above half of 255 (127.5) and its alpha is at least 128. Grey 128
// lights and grey 127 does not, and alpha 128 counts as opaque while 127 does not. Inverting flips
// only opaque-enough dots, so a transparent pixel stays dark either way.
TEST(ImageMatrix, OnePixelPerDotByLightAndAlpha)
{
    struct Case {
        const char *what;
        Rgba pixel;
        bool lit, litInverted;
    };
    const Case cases[] = {
        {"white", kWhite, true, false},
        {"black", kBlack, false, true},
        {"grey 128, above half", {128, 128, 128, 255}, true, false},
        {"grey 127, below half", {127, 127, 127, 255}, false, true},
        {"green, bright by its weight", {0, 255, 0, 255}, true, false},
        {"red, dark by its weight", {255, 0, 0, 255}, false, true},
        {"blue", {0, 0, 255, 255}, false, true},
        // Channels on both sides of half: each colour's weight decides.
        {"orange, luma 134", {200, 128, 0, 255}, true, false},
        {"azure, luma 106", {0, 128, 200, 255}, false, true},
        {"sea green, luma 130 with its blue", {0, 170, 120, 255}, true, false},
        {"luma exactly half: not above it", {61, 156, 41, 255}, false, true},
        {"luma 127.5002: above half", {14, 173, 11, 255}, true, false},
        {"transparent white", {255, 255, 255, 0}, false, false},
        {"transparent black: never lit, not even inverted", {0, 0, 0, 0}, false, false},
        {"white at alpha 128, half opaque", {255, 255, 255, 128}, true, false},
        {"white at alpha 127, more transparent than not", {255, 255, 255, 127}, false, false},
        {"black at alpha 128", {0, 0, 0, 128}, false, true},
    };
    for (const Case &c : cases) {
        const Picture picture(8, 8, c.pixel);
        EXPECT_EQ(dots(picture), c.lit ? kAllLit : kAllDark) << c.what;
        EXPECT_EQ(dots(picture, true), c.litInverted ? kAllLit : kAllDark) << c.what << " inverted";
    }
}

TEST(ImageMatrix, PixelXYIsDotColumnXRowY)
{
    Picture picture(8, 8, kBlack);
    picture.at(2, 0) = kWhite;
    picture.at(7, 7) = kWhite;
    picture.at(0, 3) = kWhite;
    // Pixel x sets bit 0x80 >> x of row y: (2, 0) gives 0x20 in row 0, (0, 3) gives 0x80 in row 3,
    // and (7, 7) gives 0x01 in row 7.
    EXPECT_EQ(dots(picture), (Rows{0x20, 0, 0, 0x80, 0, 0, 0, 0x01}));
}

// Each dot averages its 2 by 2 block. Alpha is averaged, so two opaque pixels out of four (127.5)
// are opaque enough, and colour counts by each pixel's alpha, so transparent white adds no light.
// Two white and two black land on exactly half luma and stay dark.
TEST(ImageMatrix, LargerPicturesAverageTheirBlocks)
{
    // 16 by 16: blocks of 2 by 2.
    struct Case {
        const char *what;
        Rgba block[4];
        bool lit, litInverted;
    };
    const Case cases[] = {
        {"three white, one black", {kWhite, kWhite, kWhite, kBlack}, true, false},
        {"two and two: exactly half is not above half",
         {kWhite, kWhite, kBlack, kBlack},
         false,
         true},
        {"half transparent, half black: opaque enough, and dark",
         {{0, 0, 0, 0}, {0, 0, 0, 0}, kBlack, kBlack},
         false,
         true},
        {"a transparent pixel's colour counts for nothing",
         {{255, 255, 255, 0}, {255, 255, 255, 0}, kBlack, kBlack},
         false,
         true},
        {"three transparent pixels hide a white one",
         {{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, kWhite},
         false,
         false},
        {"half transparent, half white", {{0, 0, 0, 0}, {0, 0, 0, 0}, kWhite, kWhite}, true, false},
    };
    for (const Case &c : cases) {
        Picture picture(16, 16, kBlack);
        // The block of dot (5, 2): pixels x 10..11, y 4..5.
        picture.at(10, 4) = c.block[0];
        picture.at(11, 4) = c.block[1];
        picture.at(10, 5) = c.block[2];
        picture.at(11, 5) = c.block[3];
        // Dot (5, 2) is bit 0x80 >> 5 = 0x04 of row 2.
        const Rows expected{0, 0, c.lit ? 0x04 : 0, 0, 0, 0, 0, 0};
        EXPECT_EQ(dots(picture), expected) << c.what;
        // Inverted, the black background lights every other dot; 0xFB is 0xFF without the tested
        // dot's 0x04.
        Rows inverted = kAllLit;
        inverted[2] = c.litInverted ? 0xFF : 0xFB;
        EXPECT_EQ(dots(picture, true), inverted) << c.what << " inverted";
    }
}

// A 24 by 8 picture makes blocks 3 pixels wide and 1 high, so pixels 21 to 23 of row 0 form dot
// column 7, bit 0x01.
TEST(ImageMatrix, BlocksNeedNotBeSquare)
{
    Picture picture(24, 8, kBlack); // blocks of 3 by 1
    for (int x = 21; x < 24; ++x)
        picture.at(x, 0) = kWhite;
    EXPECT_EQ(dots(picture), (Rows{0x01, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(ImageMatrix, OtherSizesAreRefused)
{
    // Each size here has a side that is zero or not a multiple of 8, and both conversions refuse
    // them.
    const std::pair<int, int> sizes[] = {{7, 8}, {8, 7},  {0, 0},  {0, 8},
                                         {8, 0}, {12, 8}, {8, 20}, {1, 1}};
    for (const auto &[w, h] : sizes) {
        const std::vector<Rgba> pixels(std::size_t(w) * h, kWhite);
        EXPECT_FALSE(matrixFromPixels(w, h, pixels, false)) << w << " x " << h;
        EXPECT_FALSE(modulesFromPixels(w, h, pixels, false, ChainStart::Left)) << w << " x " << h;
    }
    // An 8 by 8 size with only 63 pixels is refused too, because the pixel count has to match the
    // size.
    const std::vector<Rgba> tooFew(63, kWhite);
    EXPECT_FALSE(matrixFromPixels(8, 8, tooFew, false));
}

TEST(ImageModules, APictureIsCutIntoModulesRowByRowFromTheChainsStart)
{
    // 32 x 16: two rows of four modules. Module (column m, row n) lights its dot (m, n), so
    // every module is told apart from the others.
    Picture picture(32, 16, kBlack);
    // Pixel (m * 8 + m, n * 8 + n) is dot (m, n) inside module (m, n) of the four-by-two grid.
    for (int n = 0; n < 2; ++n)
        for (int m = 0; m < 4; ++m)
            picture.at(m * 8 + m, n * 8 + n) = kWhite;
    // Builds one module's rows with only dot (c, r) lit, column c as bit 0x80 >> c.
    const auto dot = [](int c, int r) {
        MatrixRows rows{};
        rows[r] = static_cast<std::uint8_t>(0x80 >> c);
        return rows;
    };
    // Starting from the left lists each module row left to right, and starting from the right
    // lists it right to left; the top module row comes first either way.
    const auto leftFirst = modulesFromPixels(32, 16, picture.pixels, false, ChainStart::Left);
    ASSERT_TRUE(leftFirst);
    EXPECT_EQ(*leftFirst, (std::vector<MatrixRows>{dot(0, 0), dot(1, 0), dot(2, 0), dot(3, 0),
                                                   dot(0, 1), dot(1, 1), dot(2, 1), dot(3, 1)}));
    const auto rightFirst = modulesFromPixels(32, 16, picture.pixels, false, ChainStart::Right);
    ASSERT_TRUE(rightFirst);
    EXPECT_EQ(*rightFirst, (std::vector<MatrixRows>{dot(3, 0), dot(2, 0), dot(1, 0), dot(0, 0),
                                                    dot(3, 1), dot(2, 1), dot(1, 1), dot(0, 1)}));

    // No averaging: a 32 x 8 banner is four modules of its own pixels, inverted alike.
    Picture banner(32, 8, kBlack);
    // Pixel (31, 7) is the last module's dot at column 7, row 7. Inverted, that module is all lit
    // except bit 0x01 of its last row (254), while the first module is all lit.
    banner.at(31, 7) = kWhite;
    const auto modules = modulesFromPixels(32, 8, banner.pixels, true, ChainStart::Left);
    ASSERT_TRUE(modules);
    ASSERT_EQ(modules->size(), 4u);
    EXPECT_EQ((*modules)[0], (MatrixRows{255, 255, 255, 255, 255, 255, 255, 255}));
    EXPECT_EQ((*modules)[3], (MatrixRows{255, 255, 255, 255, 255, 255, 255, 254}));
}

// The pixels span both sides of the light and alpha thresholds, and an 8 by 8 picture's single
// module must match matrixFromPixels dot for dot.
TEST(ImageModules, ADotIsOnePixelByTheSameRuleAsABlock)
{
    for (const Rgba pixel : {kWhite, kBlack, Rgba{128, 128, 128, 255}, Rgba{127, 127, 127, 255},
                             Rgba{255, 255, 255, 127}, Rgba{255, 255, 255, 128}}) {
        const Picture picture(8, 8, pixel);
        const auto modules = modulesFromPixels(8, 8, picture.pixels, false, ChainStart::Left);
        ASSERT_TRUE(modules);
        ASSERT_EQ(modules->size(), 1u);
        const Rows byBlocks = dots(picture);
        EXPECT_EQ(std::vector<int>(modules->front().begin(), modules->front().end()),
                  std::vector<int>(byBlocks.begin(), byBlocks.end()))
            << int(pixel.r) << "/" << int(pixel.a);
    }
    // A picture 12 pixels wide does not split into whole modules, so it is refused.
    const std::vector<Rgba> odd(12 * 8, kWhite);
    EXPECT_FALSE(modulesFromPixels(12, 8, odd, false, ChainStart::Left));
}
