// The named wirings against the chips' own figures, read in their public libraries: each fact is
// checked on the glyph whose mask the library gives, so a segment is known by its place in the
// digit, not by a letter that vendors assign differently.
#include "core/glyphs.h"
#include "core/namedwiring.h"
#include "tests/support/testdisplays.h"

#include <gtest/gtest.h>

using namespace quillet;
using test::bitsOf;
using test::rowsOf;

namespace {

Wiring wiringNamed(std::string_view name)
{
    const NamedWiring *named = namedWiring(name);
    if (!named) {
        ADD_FAILURE() << "no wiring " << name;
        return {};
    }
    return withOrdersOf(*named, {});
}

std::uint32_t onTheBoard(std::string_view wiring, Display digit, char32_t character)
{
    const std::uint32_t editor = *glyphMask(digit, character);
    if (digit == Display::Seg7)
        return d1Mask(wired(bitsOf<D1Bits>(editor), wiringNamed(wiring)));
    return d2Mask(wired(bitsOf<D2Bits>(editor), wiringNamed(wiring)));
}

} // namespace

TEST(NamedWiring, SevenSegmentGlyphsAsEachChipWantsThem)
{
    struct Case {
        std::string_view wiring;
        char32_t character;
        std::uint32_t board;
    };
    const Case cases[] = {
        // MAX7219, no-decode: DP, then A down to G.
        {"max7219", U'0', 0x7E},
        {"max7219", U'1', 0x30},
        {"max7219", U'-', 0x01},
        {"max7219", U'.', 0x80},
        {"max7219", U'7', 0x70},
        {"max7219", U'E', 0x4F},
        // TM1637 and the HT16K33 backpacks: A as bit 0 up to G, DP as bit 7, as the editor.
        {"tm1637", U'0', 0x3F},
        {"tm1637", U'1', 0x06},
        {"tm1637", U'-', 0x40},
        {"tm1637", U'.', 0x80},
        {"ht16k33", U'0', 0x3F},
        {"ht16k33", U'1', 0x06},
        {"ht16k33", U'-', 0x40},
        {"ht16k33", U'.', 0x80},
        {"editor", U'7', 0x07},
    };
    for (const Case &c : cases)
        EXPECT_EQ(onTheBoard(c.wiring, Display::Seg7, c.character), c.board)
            << c.wiring << " " << char(c.character);
}

TEST(NamedWiring, FourteenSegmentGlyphsOfTheHt16k33Backpacks)
{
    // Adafruit's font table: "/" and "X" pin the four diagonals by their places.
    const std::pair<char32_t, std::uint32_t> font[] = {
        {U'0', 0x0C3F}, {U'A', 0x00F7}, {U'T', 0x1201}, {U'/', 0x0C00}, {U'X', 0x2D00}};
    for (std::string_view wiring : {"ht16k33", "editor"})
        for (const auto &[character, board] : font)
            EXPECT_EQ(onTheBoard(wiring, Display::Seg14, character), board)
                << wiring << " " << char(character);
}

TEST(NamedWiring, MatrixDotsGoToTheChipsBits)
{
    // Row y of the module is value y, top first; column x is the bit the library writes.
    struct Case {
        std::string_view wiring;
        int (*bitOfColumn)(int x);
    };
    const Case cases[] = {
        {"editor", [](int x) { return 7 - x; }},
        {"max7219", [](int x) { return 7 - x; }},       // LedControl's setRow
        {"ht16k33", [](int x) { return (x + 7) % 8; }}, // x0 bit 7, x1 bit 0, x7 bit 6
    };
    for (const Case &c : cases) {
        for (int y = 0; y < kMatrixSize; ++y) {
            for (int x = 0; x < kMatrixSize; ++x) {
                MatrixBits dot{};
                dot[x][y] = kLit;
                std::array<int, kMatrixSize> expected{};
                expected[y] = 1 << c.bitOfColumn(x);
                EXPECT_EQ(rowsOf(wired(dot, wiringNamed(c.wiring))), expected)
                    << c.wiring << " x " << x << " y " << y;
            }
        }
    }
}

TEST(NamedWiring, EachChipDrivesItsOwnDisplays)
{
    struct Case {
        std::string_view wiring;
        bool seg7, seg14, matrix;
        std::string_view driven;
    };
    const Case cases[] = {
        {"editor", true, true, true, "seg7, seg14 and matrix"},
        {"max7219", true, false, true, "seg7 and matrix"},
        {"tm1637", true, false, false, "seg7"},
        {"ht16k33", true, true, true, "seg7, seg14 and matrix"},
    };
    for (const Case &c : cases) {
        const NamedWiring &named = *namedWiring(c.wiring);
        EXPECT_EQ(drives(named, Display::Seg7), c.seg7) << c.wiring;
        EXPECT_EQ(drives(named, Display::Seg14), c.seg14) << c.wiring;
        EXPECT_EQ(drives(named, Display::Matrix), c.matrix) << c.wiring;
        EXPECT_EQ(drivenDisplays(named), c.driven);
    }
}

TEST(NamedWiring, FoundByNameInAnyLetterCase)
{
    EXPECT_EQ(namedWiringNames(), "editor, max7219, tm1637 or ht16k33");
    EXPECT_EQ(namedWiring("MAX7219"), namedWiring("max7219"));
    ASSERT_NE(namedWiring("Ht16K33"), nullptr);
    EXPECT_EQ(namedWiring("Ht16K33")->chip, "HT16K33");
    for (std::string_view unknown : {"", "max", "max72190", "tm1638", " editor"})
        EXPECT_EQ(namedWiring(unknown), nullptr) << unknown;
}

TEST(NamedWiring, TheEditorsWiringChangesNothing)
{
    EXPECT_EQ(wiringNamed("editor"), Wiring{});
    EXPECT_EQ(segmentNames(*namedWiring("editor")->seg7), "dp g f e d c b a");
    EXPECT_EQ(columnNames(*namedWiring("ht16k33")->matrix), "x0 x7 x6 x5 x4 x3 x2 x1");
}

// A chip's orders replace the wiring's for the displays it drives, and only for those; the
// switches stay.
TEST(NamedWiring, AChipsOrdersReplaceOnlyThoseOfItsDisplays)
{
    const NamedWiring everything{"everything",
                                 "X",
                                 "",
                                 seg7Order("a,b,c,d,e,f,g,dp"),
                                 seg14Order("a,b,c,d,e,f,g1,g2,h,j,k,l,m,n,dp"),
                                 ColumnOrder{7, 6, 5, 4, 3, 2, 1, 0},
                                 {}};
    const Wiring switches{.activeLow = true, .fromEnd = true};
    const Wiring all = withOrdersOf(everything, switches);
    EXPECT_EQ(all.seg7, *everything.seg7);
    EXPECT_EQ(all.seg14, *everything.seg14);
    EXPECT_EQ(all.matrix, *everything.matrix);
    EXPECT_TRUE(all.activeLow && all.fromEnd && !all.reverse && !all.columns);

    const NamedWiring digitOnly{"digit",      "Y",          "", seg7Order("a,b,c,d,e,f,g,dp"),
                                std::nullopt, std::nullopt, {}};
    const Wiring some = withOrdersOf(digitOnly, all);
    EXPECT_EQ(some.seg7, *digitOnly.seg7);
    EXPECT_EQ(some.seg14, *everything.seg14) << "an order the chip does not give was replaced";
    EXPECT_EQ(some.matrix, *everything.matrix);
}

// The switches keep their meaning on a chip's order, applied after it.
TEST(NamedWiring, SwitchesApplyAfterTheChipsOrder)
{
    const D1Bits one = bitsOf<D1Bits>(*glyphMask(Display::Seg7, U'1')); // B and C
    Wiring max7219 = wiringNamed("max7219");
    max7219.reverse = true;
    EXPECT_EQ(d1Mask(wired(one, max7219)), 0x0Cu); // 0x30 mirrored
    max7219.activeLow = true;
    EXPECT_EQ(d1Mask(wired(one, max7219)), 0xF3u);
    EXPECT_EQ(unwired(wired(one, max7219), max7219), one);
}
