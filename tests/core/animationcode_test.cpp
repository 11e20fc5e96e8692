// The frames as source code: every frame in the wiring, the counts and delays beside them, and
// one frame as the plain list a single module is.
#include "core/animationcode.h"
#include "core/namedwiring.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quillet;

TEST(AnimationCode, FramesAreOneModuleEachWithTheirDelays)
{
    const std::vector<Frame> frames{{{0x80, 0, 0, 0, 0, 0, 0, 0x01}, 250},
                                    {{0x00, 0x66, 0xFF, 0xFF, 0x7E, 0x3C, 0x18, 0x00}, 20}};
    // The default Wiring puts each frame's rows through as given, one module per frame;
    // animationDeclaration writes no include guard or #include, unlike the stored --frames output
    // that contains it.
    EXPECT_EQ(animationDeclaration(frames, Wiring{}, "editor", OutputFormat::Hex, "walk"),
              "/* matrix, wiring editor, --format=hex */\n"
              "#define walk_FRAMES 2\n"
              "#define walk_MODULES 1\n"
              "static const uint8_t walk[walk_FRAMES][walk_MODULES][8] = {\n"
              "    {\n"
              "        { 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01 }\n"
              "    },\n"
              "    {\n"
              "        { 0x00, 0x66, 0xFF, 0xFF, 0x7E, 0x3C, 0x18, 0x00 }\n"
              "    }\n"
              "};\n"
              "static const uint16_t walk_DELAYS_MS[walk_FRAMES] = { 250, 20 };\n");
}

TEST(AnimationCode, EachFrameTakesTheWiring)
{
    // The HT16K33 backpack's columns: x0 is bit 7, x1 bit 0, x2 bit 1 ... x7 bit 6.
    const std::vector<Frame> frames{{{0x80, 0x40, 0x01}, 100}, {{0x20}, 100}};
    // Worked mapping: 0x80 (x0) becomes bit 7 = 0x80, 0x40 (x1) becomes bit 0 = 0x01, and 0x01
    // (x7) becomes bit 6 = 0x40; frame 2's 0x20 (x2) becomes bit 1 = 0x02 at index 8, since values
    // run frame by frame, eight rows per module, and rows not given are 0.
    const MaskArray masks = animationMasks(frames, withOrdersOf(*namedWiring("ht16k33"), {}));
    EXPECT_EQ(masks.values, (std::vector<std::uint32_t>{0x80, 0x01, 0x40, 0, 0, 0, 0, 0, 0x02, 0, 0,
                                                        0, 0, 0, 0, 0}));
    EXPECT_EQ(masks.frames, 2);
    EXPECT_EQ(masks.modules, 1);
    EXPECT_EQ(masks.delaysMs, (std::vector<std::uint32_t>{100, 100}));
    // 44 characters are the 43-character header line and the "#" that starts the next line.
    EXPECT_EQ(animationDeclaration(frames, withOrdersOf(*namedWiring("ht16k33"), {}), "ht16k33",
                                   OutputFormat::Bin, "a")
                  .substr(0, 44),
              "/* matrix, wiring ht16k33, --format=bin */\n#");
}

TEST(AnimationCode, OneFrameIsAPlainListOfItsRows)
{
    const std::vector<Frame> one{{{1, 2, 3, 4, 5, 6, 7, 8}, 300}};
    const MaskArray masks = animationMasks(one, Wiring{});
    // A single frame is reported as 0 frames, 0 modules and no delays, and is declared as a flat
    // list, so its delay of 300 is dropped.
    EXPECT_EQ(masks.frames, 0);
    EXPECT_EQ(masks.modules, 0);
    EXPECT_TRUE(masks.delaysMs.empty());
    EXPECT_EQ(animationDeclaration(one, Wiring{}, "editor", OutputFormat::Dec, "matrix"),
              "/* matrix, wiring editor, --format=dec */\n"
              "static const uint8_t matrix[] = { 1, 2, 3, 4, 5, 6, 7, 8 };\n");
}
