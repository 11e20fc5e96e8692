// The words a screen reader says after an action: which displays, which rows, which masks.
#include "core/changewords.h"
#include "tests/support/testdisplays.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quillet;
using test::bitsOf;
using test::matrixFromRows;

namespace {

// A state with only the matrix set from eight row values; the digits keep their defaults.
DisplayState withRows(const std::array<int, kMatrixSize> &rows)
{
    DisplayState state;
    state.mtbm = matrixFromRows(rows);
    return state;
}

} // namespace

TEST(ChangeWords, MaskWordsNameTheDisplayAndGiveItsFieldText)
{
    DisplayState state;
    state.d1bm = bitsOf<D1Bits>(0xFE);
    state.d2bm = bitsOf<D2Bits>(0x4001);
    state.mtbm = matrixFromRows({0x80, 0, 0, 0, 0, 0, 0, 1});
    // Field text follows the format and each display's width: eight binary digits for digit 1,
    // four hex digits for digit 2, and a decimal row list for the matrix.
    EXPECT_EQ(maskWords(state, Display::Seg7, OutputFormat::Bin), "Digit 1 mask 0b11111110");
    EXPECT_EQ(maskWords(state, Display::Seg14, OutputFormat::Hex), "Digit 2 mask 0x4001");
    EXPECT_EQ(maskWords(state, Display::Matrix, OutputFormat::Dec),
              "Matrix mask 128, 0, 0, 0, 0, 0, 0, 1");
}

TEST(ChangeWords, MatrixRowsThatChangedAreSaidByNumberValueOrCount)
{
    // Rows are numbered from 1 and compared with this heart, so only rows whose value differs are
    // said: in "every row", rows 3 and 4 were already 0xFF.
    const DisplayState heart = withRows({0x00, 0x66, 0xFF, 0xFF, 0x7E, 0x3C, 0x18, 0x00});
    const struct {
        const char *what;
        std::array<int, kMatrixSize> after;
        OutputFormat format;
        const char *words;
    } cases[] = {
        {"one row",
         {0x00, 0x66, 0x00, 0xFF, 0x7E, 0x3C, 0x18, 0x00},
         OutputFormat::Hex,
         "Matrix row 3 0x00"},
        {"two rows apart, one value",
         {0x00, 0x66, 0xFF, 0xFF, 0x7E, 0x3C, 0xFF, 0xFF},
         OutputFormat::Hex,
         "Matrix rows 7 and 8 0xFF"},
        {"every row, one value",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         OutputFormat::Dec,
         "Matrix rows 1, 2 and 5 to 8 255"},
        {"runs and strays, one value",
         {0x01, 0x01, 0x01, 0xFF, 0x01, 0x3C, 0x01, 0x01},
         OutputFormat::Bin,
         "Matrix rows 1 to 3, 5, 7 and 8 0b00000001"},
        {"two values",
         {0x00, 0x18, 0x3C, 0xFF, 0x7E, 0x3C, 0x18, 0x00},
         OutputFormat::Hex,
         "Matrix row 2 0x18, row 3 0x3C"},
        {"three values",
         {0x01, 0x02, 0x03, 0xFF, 0x7E, 0x3C, 0x18, 0x00},
         OutputFormat::Dec,
         "Matrix row 1 1, row 2 2, row 3 3"},
        {"four values",
         {0x01, 0x02, 0x03, 0x04, 0x7E, 0x3C, 0x18, 0x00},
         OutputFormat::Hex,
         "Matrix changed, 4 rows"},
        {"a shift",
         {0x66, 0xFF, 0xFF, 0x7E, 0x3C, 0x18, 0x00, 0x00},
         OutputFormat::Hex,
         "Matrix changed, 6 rows"},
    };
    // A value shared by all changed rows is said once after the rows, with runs of three or more
    // as "a to b" and two neighbours as "7 and 8"; up to three differing values get one clause
    // each; the four-value and shift cases fall back to a count of changed rows.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(changeWords(heart, withRows(c.after), {}, c.format), c.words);
    }
}

TEST(ChangeWords, OnlyChangedOrNamedDisplaysAreSaid)
{
    DisplayState before;
    before.d2bm = bitsOf<D2Bits>(0x0001);
    DisplayState after = before;
    after.d1bm = bitsOf<D1Bits>(0x3F);
    const std::vector<Display> none;
    const std::vector<Display> digit2{Display::Seg14};
    const std::vector<Display> matrix{Display::Matrix};
    const std::vector<Display> all{Display::Seg7, Display::Seg14, Display::Matrix};

    // A digit is said only when it changed or is named, a named but unchanged matrix says "Matrix
    // unchanged", and with nothing to say the result is empty.
    EXPECT_EQ(changeWords(before, before, none, OutputFormat::Hex), "") << "nothing to say";
    EXPECT_EQ(changeWords(before, after, none, OutputFormat::Hex), "Digit 1 mask 0x3F");
    EXPECT_EQ(changeWords(before, after, digit2, OutputFormat::Hex),
              "Digit 1 mask 0x3F; Digit 2 mask 0x0001")
        << "a named digit says its mask, changed or not";
    EXPECT_EQ(changeWords(before, before, matrix, OutputFormat::Hex), "Matrix unchanged");
    // Clauses follow display order (digit 1, digit 2, matrix) and are joined by "; ".
    EXPECT_EQ(changeWords(before, before, all, OutputFormat::Bin),
              "Digit 1 mask 0b00000000; Digit 2 mask 0b0000000000000001; Matrix unchanged");

    DisplayState lit = after;
    lit.mtbm = matrixFromRows({0, 0, 0x80, 0, 0, 0, 0, 0});
    EXPECT_EQ(changeWords(before, lit, none, OutputFormat::Dec),
              "Digit 1 mask 63; Matrix row 3 128")
        << "display order, one clause each";
}

TEST(ChangeWords, FormatWordsNameTheFormatInFull)
{
    // Each format is named in full, never as its prefix.
    EXPECT_EQ(formatWords(OutputFormat::Bin), "Masks now in binary");
    EXPECT_EQ(formatWords(OutputFormat::Hex), "Masks now in hexadecimal");
    EXPECT_EQ(formatWords(OutputFormat::Dec), "Masks now in decimal");
}
