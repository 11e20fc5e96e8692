// GIFs as browsers show them, from GIFs the tests write: a transparent canvas to start from,
// each disposal, transparent pixels, partial and offset frames, interlaced rows, and LZW data as
// encoders write it. Frames are compared as small pictures in text: '.' transparent, '#' white,
// 'k' black, 'r' red, 'g' green.
#include "picture/gifcanvas.h"
#include "picture/picturereader.h"
#include "tests/support/gifwriter.h"

#include <gtest/gtest.h>

#include <random>

using namespace testsupport;
using Disposal = GifFrame::Disposal;

namespace {

struct Shown : picture::FrameSink {
    int width = 0;
    std::vector<std::string> frames; // each as rows of characters, separated by '|'
    std::vector<std::vector<quillet::Rgba>> pixels;
    std::vector<int> delays;

    bool size(int w, int) override
    {
        width = w;
        return true;
    }
    bool frame(int w, int h, std::span<const quillet::Rgba> shown, int delayMs) override
    {
        std::string text;
        for (int y = 0; y < h; ++y) {
            if (y > 0)
                text += '|';
            for (int x = 0; x < w; ++x)
                text += symbol(shown[std::size_t(y * w + x)]);
        }
        frames.push_back(text);
        pixels.emplace_back(shown.begin(), shown.end());
        delays.push_back(delayMs);
        return true;
    }
    static char symbol(const quillet::Rgba &p)
    {
        if (p.a == 0)
            return '.';
        if (p.r == 255 && p.g == 255 && p.b == 255)
            return '#';
        if (p.r == 255 && p.g == 0)
            return 'r';
        if (p.g == 255 && p.r == 0)
            return 'g';
        return p.r == 0 && p.g == 0 && p.b == 0 ? 'k' : '?';
    }
};

struct Read {
    Shown shown;
    std::string error;
};

Read read(const std::string &gif)
{
    Read result;
    picture::readFrames({"-", gif}, result.shown, result.error);
    return result;
}

std::vector<std::string> framesOf(const std::string &gif)
{
    const Read result = read(gif);
    EXPECT_EQ(result.error, "");
    return result.shown.frames;
}

GifFrame frame(int left, int top, int width, int height, std::uint8_t colour,
               Disposal disposal = Disposal::Keep,
               std::optional<std::uint8_t> transparent = std::nullopt)
{
    GifFrame f = GifFrame::filled(left, top, width, height, colour);
    f.disposal = disposal;
    f.transparent = transparent;
    return f;
}

} // namespace

// What a frame does not cover is transparent, not the GIF's background colour.
TEST(GifComposition, TheCanvasStartsTransparent)
{
    EXPECT_EQ(framesOf(gifOf(4, 2, {frame(1, 1, 2, 1, kGifRed)}, kGifWhite)),
              std::vector<std::string>{"....|.rr."});
    // Transparent is all naught, as the sink's readers expect.
    const Read shown = read(gifOf(2, 1, {frame(1, 0, 1, 1, kGifRed)}));
    ASSERT_EQ(shown.shown.pixels.size(), 1u);
    const quillet::Rgba none = shown.shown.pixels[0][0];
    EXPECT_TRUE(none.r == 0 && none.g == 0 && none.b == 0 && none.a == 0);
    // A frame of a colour that is also the background colour is drawn in it.
    EXPECT_EQ(framesOf(gifOf(4, 1, {frame(2, 0, 2, 1, kGifWhite)}, kGifWhite)),
              std::vector<std::string>{"..##"});
}

TEST(GifComposition, EachDisposalActsBeforeTheNextFrame)
{
    struct Case {
        const char *what;
        Disposal disposal;
        std::vector<std::string> expected;
    };
    // A white screen-wide frame, a red patch with the disposal, then a green pixel at the right.
    const Case cases[] = {
        {"kept", Disposal::Keep, {"####", "#rr#", "#rrg"}},
        {"cleared to transparent, not to the white background",
         Disposal::Background,
         {"####", "#rr#", "#..g"}},
        {"restored to what was under it", Disposal::Previous, {"####", "#rr#", "###g"}},
        {"4, which encoders write for 3", static_cast<Disposal>(4), {"####", "#rr#", "###g"}},
        {"unspecified", static_cast<Disposal>(0), {"####", "#rr#", "#rrg"}},
        {"5, which means nothing", static_cast<Disposal>(5), {"####", "#rr#", "#rrg"}},
    };
    for (const Case &c : cases) {
        const std::string gif =
            gifOf(4, 1,
                  {frame(0, 0, 4, 1, kGifWhite), frame(1, 0, 2, 1, kGifRed, c.disposal),
                   frame(3, 0, 1, 1, kGifGreen)},
                  kGifWhite);
        EXPECT_EQ(framesOf(gif), c.expected) << c.what;
    }
}

// A disposal acts on the frame's area alone, not on the rows and columns beside it.
TEST(GifComposition, ADisposalTouchesOnlyItsFramesArea)
{
    for (const Disposal disposal : {Disposal::Background, Disposal::Previous}) {
        const std::string gif =
            gifOf(4, 3,
                  {frame(0, 0, 4, 3, kGifWhite), frame(1, 1, 1, 1, kGifRed, disposal),
                   frame(0, 0, 1, 1, kGifGreen)});
        EXPECT_EQ(framesOf(gif).back(),
                  disposal == Disposal::Background ? "g###|#.##|####" : "g###|####|####");
    }
}

// Restoring goes back to the canvas before the frame, whatever came before that; a first frame
// restored leaves the transparent canvas.
TEST(GifComposition, RestoringGoesBackToTheCanvasBeforeTheFrame)
{
    EXPECT_EQ(framesOf(gifOf(3, 1,
                             {frame(0, 0, 1, 1, kGifWhite), frame(1, 0, 1, 1, kGifRed),
                              frame(0, 0, 3, 1, kGifGreen, Disposal::Previous),
                              frame(2, 0, 1, 1, kGifWhite)})),
              (std::vector<std::string>{"#..", "#r.", "ggg", "#r#"}));
    EXPECT_EQ(
        framesOf(gifOf(
            3, 1, {frame(0, 0, 3, 1, kGifRed, Disposal::Previous), frame(1, 0, 1, 1, kGifWhite)})),
        (std::vector<std::string>{"rrr", ".#."}));
    // Cleared to transparent, a first frame leaves nothing either.
    EXPECT_EQ(framesOf(gifOf(3, 1,
                             {frame(0, 0, 3, 1, kGifRed, Disposal::Background),
                              frame(1, 0, 1, 1, kGifWhite)})),
              (std::vector<std::string>{"rrr", ".#."}));
}

// A frame's transparent pixels keep what lies beneath, the canvas's transparency included; the
// same index in a frame without a transparent index is drawn.
TEST(GifComposition, TransparentPixelsKeepWhatLiesBeneath)
{
    GifFrame holes = frame(0, 0, 4, 1, kGifGreen, Disposal::Keep, kGifGreen);
    holes.set(1, 0, kGifRed);
    GifFrame cleared = frame(0, 0, 4, 1, kGifGreen, Disposal::Background, kGifGreen);
    cleared.set(3, 0, kGifWhite);
    EXPECT_EQ(
        framesOf(gifOf(4, 1,
                       {frame(2, 0, 2, 1, kGifWhite), holes, cleared, frame(0, 0, 1, 1, kGifGreen)},
                       kGifGreen)),
        (std::vector<std::string>{"..##", ".r##", ".r##", "g..."}));
}

// The optimised animations GIF editors write, only the changed patch in each frame, show what
// the plain one shows.
TEST(GifComposition, AnOptimisedAnimationShowsWhatThePlainOneShows)
{
    std::vector<GifFrame> plain, optimised;
    for (int step = 0; step < 4; ++step) {
        GifFrame full = frame(0, 0, 8, 2, kGifBlack);
        full.set(2 * step, 0, kGifWhite).set(2 * step + 1, 1, kGifWhite);
        plain.push_back(full);
        GifFrame patch = frame(2 * step, 0, 2, 2, kGifGreen, Disposal::Background, kGifGreen);
        patch.set(0, 0, kGifWhite).set(1, 1, kGifWhite);
        optimised.push_back(patch);
    }
    const std::vector<std::string> shown = {"#.......|.#......", "..#.....|...#....",
                                            "....#...|.....#..", "......#.|.......#"};
    std::vector<std::string> plainShown = framesOf(gifOf(8, 2, plain));
    for (std::string &f : plainShown)
        std::replace(f.begin(), f.end(), 'k', '.'); // black is unlit as transparent is
    EXPECT_EQ(plainShown, shown);
    EXPECT_EQ(framesOf(gifOf(8, 2, optimised, kGifWhite)), shown);

    // As ImageMagick's -layers Optimize writes it: from the first frame on only the bar, without
    // a transparent index, each restored after it is shown, on a white background colour.
    std::vector<GifFrame> bars;
    for (int step = 0; step < 4; ++step)
        bars.push_back(frame(2 * step, 0, 1, 2, kGifWhite, Disposal::Previous));
    EXPECT_EQ(framesOf(gifOf(8, 2, bars, kGifWhite)),
              (std::vector<std::string>{"#.......|#.......", "..#.....|..#.....",
                                        "....#...|....#...", "......#.|......#."}));
}

TEST(GifComposition, PartialFramesAreDrawnInPlaceAndClippedToTheScreen)
{
    GifFrame corner = frame(2, 1, 3, 3, kGifRed); // reaches beyond a 4 x 3 screen
    corner.set(0, 0, kGifWhite);
    EXPECT_EQ(framesOf(gifOf(4, 3, {corner, frame(9, 9, 2, 2, kGifGreen)})),
              (std::vector<std::string>{"....|..#r|..rr", "....|..#r|..rr"}));
}

// Interlaced rows come in four passes; the frame is the same as stored plainly.
TEST(GifComposition, InterlacedRowsLandWhereTheyBelong)
{
    for (const int height : {1, 2, 3, 5, 8, 9, 17}) {
        GifFrame rows = frame(0, 0, 2, height, kGifBlack);
        for (int y = 0; y < height; ++y)
            rows.set(y % 2, y, y % 3 == 0 ? kGifWhite : kGifRed);
        GifFrame interlaced = rows;
        interlaced.interlaced = true;
        const std::vector<std::string> expected = framesOf(gifOf(2, height, {rows}));
        EXPECT_EQ(framesOf(gifOf(2, height, {interlaced})), expected) << height << " rows";
        EXPECT_EQ(framesOf(gifOf(2, height, {interlaced}, kGifBlack, GifCoding::Compressed)),
                  expected)
            << height << " rows";
    }
}

// Data that ends before the frame's last pixel leaves the rest as it was, as browsers show it.
TEST(GifComposition, DataThatEndsEarlyLeavesTheRestAsItWas)
{
    GifFrame shortFrame = frame(0, 0, 4, 1, kGifRed);
    shortFrame.pixels.resize(2);
    EXPECT_EQ(framesOf(gifOf(4, 1, {frame(0, 0, 4, 1, kGifWhite), shortFrame})),
              (std::vector<std::string>{"####", "rr##"}));
}

// LZW as encoders write it: the table grows, its codes widen to 12 bits, and once it is full it
// is kept without a clear code. Runs of one colour make the code that is one beyond the table.
TEST(GifComposition, CompressedDataDecodesToEveryPixel)
{
    std::mt19937 random(2024);
    struct Case {
        const char *what;
        int width, height, colours;
        std::function<std::uint8_t(int, int)> pixel;
    };
    const Case cases[] = {
        {"noise of 4 colours", 64, 64, 4, [&](int, int) { return std::uint8_t(random() % 4); }},
        {"noise of 256 colours, the table full many times", 128, 128, 256,
         [&](int, int) { return std::uint8_t(random() % 256); }},
        {"one colour", 100, 30, 4, [](int, int) { return kGifRed; }},
        {"stripes", 37, 41, 16, [](int x, int y) { return std::uint8_t((x / 3 + y) % 16); }},
        {"two colours", 8, 8, 2, [](int x, int y) { return std::uint8_t((x ^ y) & 1); }},
    };
    for (const Case &c : cases) {
        GifFrame picture = frame(0, 0, c.width, c.height, kGifBlack);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                picture.set(x, y, c.pixel(x, y));
        for (const GifCoding coding : {GifCoding::Plain, GifCoding::Compressed}) {
            const Read result =
                read(gifOf(c.width, c.height, {picture}, kGifBlack, coding, c.colours));
            ASSERT_EQ(result.error, "") << c.what;
            ASSERT_EQ(result.shown.pixels.size(), 1u) << c.what;
            const std::vector<quillet::Rgba> &shown = result.shown.pixels[0];
            int wrong = 0;
            for (std::size_t i = 0; i < shown.size(); ++i) {
                const std::uint8_t index = picture.pixels[i];
                const quillet::Rgba expected =
                    index == kGifWhite   ? quillet::Rgba{255, 255, 255, 255}
                    : index == kGifRed   ? quillet::Rgba{255, 0, 0, 255}
                    : index == kGifGreen ? quillet::Rgba{0, 255, 0, 255}
                                         : quillet::Rgba{index, index, index, 255};
                wrong += shown[i].r != expected.r || shown[i].g != expected.g ||
                         shown[i].b != expected.b || shown[i].a != expected.a;
            }
            EXPECT_EQ(wrong, 0) << c.what << (coding == GifCoding::Plain ? ", plain" : "");
        }
    }
}

// An index beyond the GIF's colour table is black, as Firefox shows it.
TEST(GifComposition, AnIndexBeyondTheTableIsBlack)
{
    // A table of two colours, black and white; red and green are indices 2 and 3.
    GifFrame beyond = frame(0, 0, 3, 1, kGifRed);
    beyond.set(1, 0, kGifWhite).set(2, 0, kGifGreen);
    const Read result = read(gifOf(3, 1, {beyond}, kGifBlack, GifCoding::Plain, 2));
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.shown.frames, std::vector<std::string>{"k#k"});
}

TEST(GifComposition, DataThatCannotBeDecodedFailsTheFrame)
{
    const std::string whole =
        gifOf(8, 1, {frame(0, 0, 8, 1, kGifWhite), frame(0, 0, 8, 1, kGifRed)});
    const std::string descriptor("\x2C\0\0\0\0\x08\0\x01\0\0", 10);
    const std::size_t second = whole.find(descriptor, whole.find(descriptor) + 1);
    ASSERT_NE(second, std::string::npos);
    struct Case {
        const char *what;
        std::size_t at;
        char byte;
    };
    // After the descriptor: the code size, a sub-block's length, then the codes.
    const Case cases[] = {
        {"a code size of 0", second + 10, '\0'},
        {"a code size of 9, beyond 8-bit indices", second + 10, '\x09'},
        {"a first code beyond the table", second + 12, '\x07'}, // 7 after the clear code 4
    };
    for (const Case &c : cases) {
        std::string damaged = whole;
        damaged[c.at] = c.byte;
        const Read result = read(damaged);
        EXPECT_EQ(result.error, "the GIF's frame 2 of 2 cannot be decoded") << c.what;
        EXPECT_EQ(result.shown.frames, std::vector<std::string>{"########"}) << c.what;
    }
}

TEST(GifComposition, AGifWithoutAFrameIsRefused)
{
    const Read empty = read(gifOf(8, 8, {}));
    EXPECT_EQ(empty.error, "the GIF holds no frame");
    EXPECT_TRUE(empty.shown.frames.empty());
}

// The canvas alone, as the decoder hands it images.
TEST(GifCanvas, DrawsEachImageAfterThePreviousDisposal)
{
    picture::GifCanvas canvas(2, 1);
    picture::GifImage red;
    red.width = 2;
    red.height = 1;
    red.indices = {1, picture::GifImage::kLeftOut};
    red.palette[1] = {255, 0, 0, 255};
    red.disposal = picture::GifImage::Disposal::Background;
    canvas.draw(red);
    EXPECT_EQ(Shown::symbol(canvas.pixels()[0]), 'r');
    EXPECT_EQ(Shown::symbol(canvas.pixels()[1]), '.');
    picture::GifImage none;
    canvas.draw(none); // nothing of its own: only the red image's area is cleared
    EXPECT_EQ(Shown::symbol(canvas.pixels()[0]), '.');
}
