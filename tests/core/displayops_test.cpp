// One display's operations over the state of all three: each reaches its own display and no
// other.
#include "core/displayops.h"
#include "core/maskimport.h"
#include "core/namedwiring.h"
#include "tests/support/testdisplays.h"

#include <gtest/gtest.h>

using namespace quillet;
using test::litSegments;
using test::matrixFromRows;

// Each display keeps its own field of DisplayState (d1bm, d2bm, mtbm), and each call below names
// one display. The later checks that the other two fields still match the original show that a
// call leaves them untouched.
TEST(DisplayOps, EachReadsAndWritesItsOwnDisplay)
{
    DisplayState state;
    // Segments 0 and 7 give 1 + 128 = 129, which prints in binary as 0b10000001.
    state.d1bm = litSegments<D1Bits>({0, 7});
    // Segments 0 and 14 give 1 + 16384 = 16385, which is 0x4001 in hex and is also the stored
    // decimal text checked below.
    state.d2bm = litSegments<D2Bits>({0, 14});
    // The matrix reads back as one value per row, in row order, so a matrix gives eight values
    // where a digit gives one.
    state.mtbm = matrixFromRows({128, 0, 0, 0, 0, 0, 0, 1});

    EXPECT_EQ(maskValues(state, Display::Seg7), (std::vector<std::uint32_t>{129}));
    EXPECT_EQ(maskValues(state, Display::Seg14), (std::vector<std::uint32_t>{16385}));
    EXPECT_EQ(maskValues(state, Display::Matrix),
              (std::vector<std::uint32_t>{128, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(maskText(state, Display::Seg7, OutputFormat::Bin), "0b10000001");
    EXPECT_EQ(maskText(state, Display::Seg14, OutputFormat::Hex), "0x4001");
    EXPECT_EQ(maskText(state, Display::Matrix, OutputFormat::Hex),
              "0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01");
    EXPECT_EQ(storedMaskText(state, Display::Seg14), "16385");

    // Element numbers: a digit's bit, the matrix's dots row by row.
    EXPECT_EQ(elementOf(state, Display::Seg7, 7), kLit);
    // Only segments 0 and 14 are lit, so element 13 reads unlit.
    EXPECT_EQ(elementOf(state, Display::Seg14, 13), kUnlit);
    EXPECT_EQ(elementOf(state, Display::Matrix, 63), kLit); // bottom right
    // elementOf returns a reference into the state, so assigning through it lights the dot.
    // Element 10 is 1 * 8 + 2, and the check after it shows mtbm is indexed by column first, then
    // row.
    elementOf(state, Display::Matrix, 10) = kLit;           // row 1, column 2
    EXPECT_EQ(state.mtbm[2][1], kLit);

    // This is a copy, so each import can be checked against the untouched original displays.
    DisplayState imported = state;
    // 0x3F is 63, the low six bits, segments 0 to 5; the digit's earlier segments 0 and 7 are
    // replaced, not merged.
    EXPECT_TRUE(importMask(imported, Display::Seg7, "0x3F"));
    EXPECT_EQ(imported.d1bm, litSegments<D1Bits>({0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(imported.d2bm, state.d2bm);
    EXPECT_EQ(imported.mtbm, state.mtbm);
    EXPECT_TRUE(importMask(imported, Display::Seg14, "garbage")); // a digit takes every text
    // Unreadable text still counts as accepted for a digit and leaves it with no segment lit.
    EXPECT_EQ(imported.d2bm, D2Bits{});
    EXPECT_FALSE(importMask(imported, Display::Matrix, "1,2"));
    EXPECT_EQ(imported.mtbm, state.mtbm) << "a refused matrix stays";
    // Eight values are accepted and replace every row, so the lit dot in the last row goes out.
    EXPECT_TRUE(importMask(imported, Display::Matrix, "255,0,0,0,0,0,0,0"));
    EXPECT_EQ(imported.mtbm, matrixFromRows({255, 0, 0, 0, 0, 0, 0, 0}));
}

// strictImportMask returns no value on success and an error message on refusal, and a refused text
// leaves the display as it was; a bare 3F is refused here.
TEST(DisplayOps, StrictReadingRefusesWhatTheEditorWouldGuess)
{
    DisplayState state;
    state.d1bm = litSegments<D1Bits>({3});
    EXPECT_EQ(strictImportMask(state, Display::Seg7, "3F").value_or(""),
              "'3F' is not wholly a number (a hex value needs 0x or h, as in 0x3F)");
    EXPECT_EQ(state.d1bm, litSegments<D1Bits>({3}));
    // 0x7FFF is 32767, all fifteen bits of the fourteen-segment digit.
    EXPECT_EQ(strictImportMask(state, Display::Seg14, "0x7FFF"), std::nullopt);
    EXPECT_EQ(d2Mask(state.d2bm), 0x7FFFu);
    // Three values are too few for the eight matrix rows, so an error comes back.
    EXPECT_NE(strictImportMask(state, Display::Matrix, "1,2,3"), std::nullopt);
}

TEST(DisplayOps, ValuesSetAndWiredPerDisplay)
{
    DisplayState state;
    const std::int64_t zero = 0x3F; // "0" in the editor's layout
    // This passes a span holding the single value from one variable.
    setMaskValues(state, Display::Seg7, {&zero, 1});
    EXPECT_EQ(d1Mask(state.d1bm), 0x3Fu);
    const Wiring max7219 = withOrdersOf(*namedWiring("max7219"), {});
    // Through this named wiring the editor's 0x3F (bits 0 to 5) comes out as 0x7E (bits 1 to 6).
    EXPECT_EQ(boardValues(state, Display::Seg7, max7219), (std::vector<std::uint32_t>{0x7E}));
    EXPECT_EQ(boardMaskText(state, Display::Seg7, max7219, OutputFormat::Hex), "0x7E");

    const std::int64_t rows[] = {1, 2, 3, 4, 5, 6, 7, 300};
    // The last value, 300, does not fit in a row's 8 bits.
    setMaskValues(state, Display::Matrix, rows);
    EXPECT_EQ(maskValues(state, Display::Matrix),
              (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6, 7, 255})); // the split saturates
    EXPECT_EQ(d1Mask(state.d1bm), 0x3Fu) << "the digit is left alone";
    const std::int64_t firstRows[] = {0x81, 0x42}; // fewer values than rows: the rest stay
    setMaskValues(state, Display::Matrix, firstRows);
    EXPECT_EQ(maskValues(state, Display::Matrix),
              (std::vector<std::uint32_t>{0x81, 0x42, 3, 4, 5, 6, 7, 255}));

    // The board's mask, read back and unwired, is the editor's again.
    const Wiring backpack = withOrdersOf(*namedWiring("ht16k33"), {.activeLow = true});
    DisplayState board;
    // The board text is written in decimal and read into a fresh state, which then holds the
    // board's values as they are. unwire maps them back through the same wiring, active-low
    // included, so the result matches the editor's matrix.
    ASSERT_TRUE(importMask(board, Display::Matrix,
                           boardMaskText(state, Display::Matrix, backpack, OutputFormat::Dec)));
    unwire(board, Display::Matrix, backpack);
    EXPECT_EQ(board.mtbm, state.mtbm);
}

TEST(DisplayOps, EachDisplayIsDrawnAndDeclaredAsItself)
{
    DisplayState state;
    // Segment 6 is the middle bar. In the ASCII art, lit bars are drawn with dashes and dark ones
    // with dots, and the declaration's single byte is 0b01000000, bit 6.
    state.d1bm = litSegments<D1Bits>({6});
    EXPECT_EQ(displayArt(state, Display::Seg7, ArtStyle::Ascii),
              " .....\n.     .\n.     .\n -----\n.     .\n.     .\n .....  .\n");
    // The first 16 characters are the top row: eight dark dots separated by spaces, then a line
    // feed.
    EXPECT_EQ(displayArt(state, Display::Matrix, ArtStyle::Ascii).substr(0, 16),
              ". . . . . . . .\n");
    EXPECT_EQ(declarationOf(state, Display::Seg7, OutputFormat::Bin),
              "/* seg7, wiring editor, --format=bin */\n"
              "static const uint8_t seg7[] = { 0b01000000 };\n");
    // An empty digit declares a single value of 0.
    EXPECT_EQ(declarationOf(state, Display::Seg14, OutputFormat::Dec),
              "/* seg14, wiring editor, --format=dec */\n"
              "static const uint16_t seg14[] = { 0 };\n");
}
