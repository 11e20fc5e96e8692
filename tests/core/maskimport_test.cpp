// Reading mask text: the normaliser, the number reader, truncation and the bit split.
#include "core/maskimport.h"
#include "tests/support/testdisplays.h"

#include <gtest/gtest.h>

#include <limits>

using namespace quillet;
using test::litSegments;
using test::rowsOf;

namespace {
// This is the value truncateToInt64 gives for any number that does not fit, including NaN and both
// infinities.
constexpr std::int64_t kMostNegative = std::numeric_limits<std::int64_t>::min();
}

TEST(MaskImport, TypicalTextsNormaliseAndRead)
{
    struct Case {
        std::string input, normalised;
        double value;
    };
    // "3F" has no marker, so the reader stops at F and gives 3. In "&h3F" the h becomes "&h" and
    // the earlier & is kept, so the "&&" reads as 0. In "0x0b" the b follows a hex marker, so it
    // stays a digit and gives 11.
    const Case cases[] = {
        {"0x3F", "&h3F", 63},
        {"h3F", "&h3F", 63},
        {"0b00111111", "&b00111111", 63},
        {"b111111", "&b111111", 63},
        {"63", "63", 63},
        {"0x 3F", "&h3F", 63},
        {"3F", "3F", 3},
        {"FF", "FF", 0},
        {"&h3F", "&&h3F", 0},
        {"0xab", "&hab", 171},
        {"0x0b", "&h0b", 11},
        {"0b0100000000000001", "&b0100000000000001", 16385},
        {"0x00, 0x18, 0x24, 0x42, 0x7E, 0x42, 0x42, 0x00",
         "&h00,&h18,&h24,&h42,&h7E,&h42,&h42,&h00", 0},
        // Upper-case markers are markers too; a B among hex digits stays a digit.
        {"0X3F", "&h3F", 63},
        {"H3F", "&h3F", 63},
        {"0B101", "&b101", 5},
        {"B11", "&b11", 3},
        {"0XBB", "&hBB", 187},
        {"0x0B", "&h0B", 11},
    };
    for (const Case &c : cases) {
        // Each text is normalised first, and the reader sees only the normalised form.
        const std::string clean = CleanInputString(c.input);
        EXPECT_EQ(clean, c.normalised) << c.input;
        EXPECT_EQ(readNumber(clean), c.value) << c.input;
    }
}

TEST(MaskImport, HexStretchKeepsItsBsOnlyBetweenItsCommas)
{
    // The b in the first field stays a hex digit. After the comma a new stretch begins, so the
    // second b becomes a binary marker.
    EXPECT_EQ(CleanInputString("0xb1, b1"), "&hb1,&b1");
    EXPECT_EQ(CleanInputString("b1, 0x1b"), "&b1,&h1b");
    EXPECT_EQ(CleanInputString("0b1 0xb"), "0b1&hb"); // one stretch: the hex marker wins
}

TEST(MaskImport, EveryReplacementScansLeftToRightWithoutOverlap)
{
    // Matching runs left to right, so the first 0 is kept and the following "0x" is replaced.
    EXPECT_EQ(CleanInputString("00x1"), "0&h1");
    EXPECT_EQ(CleanInputString("0x0x"), "&h&h");
    // Each h on its own is a hex marker.
    EXPECT_EQ(CleanInputString("hh"), "&h&h");
    EXPECT_EQ(CleanInputString("1 2\t3"), "12\t3"); // blanks go, tabs stay
}

TEST(MaskImport, LineBreaksBecomeCrLf)
{
    // Each of \n, \r and \r\n becomes one CRLF, while \n\r counts as two breaks.
    EXPECT_EQ(CleanInputString("1\n2\r3\r\n4\n\r5"), "1\r\n2\r\n3\r\n4\r\n\r\n5");
}

TEST(MaskImport, ReaderStopsAtFirstCharacterThatCannotContinue)
{
    // In "&b1012" the 2 is not a binary digit, so 101 gives 5. An exponent with no digits is
    // dropped, so "1e" gives 1. A blank or a second sign after the sign stops the read at 0, and
    // "nan" and "inf" are not accepted as numbers.
    const std::pair<std::string, double> cases[] = {
        {"", 0},          {"&h", 0},         {"&b", 0},         {"abc", 0},
        {"&&h1", 0},      {"12abc", 12},     {"&hFFzz", 255},   {"&b1012", 5},
        {"2.9", 2.9},     {"1e3", 1000},     {"1e", 1},         {"1e+", 1},
        {".5", 0.5},      {".", 0},          {"-5", -5},        {"+7", 7},
        {"-&h10", -16},   {"\t\r\n 42", 42}, {"&Hff", 255},     {"&B11", 3},
        {"- 5", 0},       {"--5", 0},        {"nan", 0},        {"inf", 0},
        {"5.", 5},        {"007", 7},        {"-0", 0},
        // Up to fifteen digits are read as a whole number, longer ones by the general reader.
        {"999999999999999", 999999999999999.0},
        {"9007199254740993", 9007199254740992.0}, // 2^53 + 1 rounds to even
        {"18446744073709551617", 18446744073709551616.0},
    };
    for (const auto &[text, value] : cases)
        EXPECT_EQ(readNumber(text), value) << '"' << text << '"';
}

TEST(MaskImport, HugeAndTinyNumbersHaveDefinedValues)
{
    // An overflowing decimal gives an infinity with its sign, and one too small underflows to 0.
    EXPECT_EQ(readNumber("1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(readNumber("-1e999"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(readNumber("1e-999"), 0.0);
    // A zero mantissa gives 0 even with an exponent too large to hold.
    EXPECT_EQ(readNumber("0.000e99999999999999999999"), 0.0);
    EXPECT_EQ(readNumber("1e99999999999999999999999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(readNumber(std::string(5000, '9')), std::numeric_limits<double>::infinity());
    // Forty hex F digits are about 1.46e48, which shows the hex reader grows into a double instead
    // of wrapping.
    EXPECT_GT(readNumber("&h" + std::string(40, 'F')), 1e47);
}

TEST(MaskImport, TruncationTowardZeroAndOutOfRange)
{
    // Anything at or above 2^63, below -2^63, or NaN gives the most negative value. -2^63 is
    // exactly representable, so it is a true result rather than the out-of-range marker.
    const std::pair<double, std::int64_t> cases[] = {
        {2.9, 2},
        {-2.9, -2},
        {9223372036854774784.0, 9223372036854774784}, // largest double below 2^63
        {9223372036854775808.0, kMostNegative},        // 2^63
        {-9223372036854775808.0, kMostNegative},       // -2^63 itself fits
        {-1e19, kMostNegative},
        {std::numeric_limits<double>::infinity(), kMostNegative},
        {-std::numeric_limits<double>::infinity(), kMostNegative},
        {std::numeric_limits<double>::quiet_NaN(), kMostNegative},
    };
    for (const auto &[number, expected] : cases)
        EXPECT_EQ(truncateToInt64(number), expected) << number;
}

TEST(MaskImport, SplitSaturatesAndNeverWraps)
{
    // Values are clamped into 0 to 255 rather than masked, so 256 gives 255 and not 0.
    const std::pair<std::int64_t, std::uint32_t> d1Cases[] = {
        {0, 0}, {129, 129}, {255, 255}, {256, 255}, {300, 255}, {-1, 0},
        {kMostNegative, 0}, {std::numeric_limits<std::int64_t>::max(), 255},
    };
    for (const auto &[value, mask] : d1Cases) {
        D1Bits d1;
        // 7 is neither kLit nor kUnlit, so any element that splitInto leaves unwritten fails the
        // check below.
        d1.fill(7); // garbage that every element must overwrite
        splitInto(value, d1);
        EXPECT_EQ(d1Mask(d1), mask) << value;
        for (Element e : d1)
            EXPECT_TRUE(e == kLit || e == kUnlit);
    }
    D2Bits d2{};
    // 40000 is above the fifteen-bit maximum, so it clamps to 32767.
    splitInto(40000, d2);
    EXPECT_EQ(d2Mask(d2), 32767u);
}

TEST(MaskImport, D1Examples)
{
    // Each text goes through normalising, reading, truncation and the split. "1e999" becomes
    // infinity, then the most negative int64, then 0, so all segments are unlit.
    const std::pair<std::string, D1Bits> cases[] = {
        {"0x3F", litSegments<D1Bits>({0, 1, 2, 3, 4, 5})},
        {"300", litSegments<D1Bits>({0, 1, 2, 3, 4, 5, 6, 7})},
        {"-1", D1Bits{}},
        {"129", litSegments<D1Bits>({0, 7})},
        {"0xab", litSegments<D1Bits>({0, 1, 3, 5, 7})},
        {"0x0b", litSegments<D1Bits>({0, 1, 3})},
        {"1e999", D1Bits{}},
        {"&h" + std::string(40, 'F'), D1Bits{}},
        {std::string(5000, '9'), D1Bits{}},
        {"", D1Bits{}},
    };
    for (const auto &[text, expected] : cases) {
        // Segment 2 is lit beforehand, so each all-unlit result shows that the import overwrote
        // it.
        D1Bits d1 = litSegments<D1Bits>({2});
        importD1(text, d1);
        EXPECT_EQ(d1, expected) << text.substr(0, 40);
    }
}

TEST(MaskImport, D2ReadsFifteenBits)
{
    D2Bits d2{};
    importD2("0b0100000000000001", d2);
    EXPECT_EQ(d2Mask(d2), 16385u);
    // 0xFFFF is 65535, which clamps to the 15-bit maximum 32767.
    importD2("0xFFFF", d2);
    EXPECT_EQ(d2Mask(d2), 32767u);
}

TEST(MaskImport, MatrixAcceptsExactlySevenCommas)
{
    // Each field takes the single-value path: 256 gives 255, -3 and "x" give 0, "h0b" gives 11,
    // "1e999" gives 0 and 2.7 gives 2.
    const std::pair<std::string, std::array<int, 8>> accepted[] = {
        {"0x00, 0x18, 0x24, 0x42, 0x7E, 0x42, 0x42, 0x00", {0, 24, 36, 66, 126, 66, 66, 0}},
        {"255, 0, 0, 0, 0, 0, 0, 1", {255, 0, 0, 0, 0, 0, 0, 1}},
        {"1,1,1,1,1,1,1,", {1, 1, 1, 1, 1, 1, 1, 0}}, // last field empty: row 7 unlit
        {"256, -3, x, 0b11, h0b, 0X10, 1e999, 2.7", {255, 0, 0, 3, 11, 16, 0, 2}},
        {"0x80,\r\n0x40,\n0x20,\r0x10,\t0x08, 0x04,\n 0x02,\n0x01", {128, 64, 32, 16, 8, 4, 2, 1}},
        {",,,,,,,", {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto &[text, rows] : accepted) {
        // Every row starts at 9, so every row must be written for the comparison to pass.
        MatrixBits m = test::matrixFromRows({9, 9, 9, 9, 9, 9, 9, 9});
        ASSERT_TRUE(importMatrix(text, m)) << text;
        EXPECT_EQ(rowsOf(m), rows) << text;
    }
}

TEST(MaskImport, RejectedMatrixTextLeavesStateUntouched)
{
    // Each rejected text has a comma count other than seven.
    const std::string rejected[] = {
        "0",                          // what the preferences give for a matrix never saved
        "",                           //
        "1, 2, 3, 4, 5, 6, 7, 8,",    // eight values and a trailing comma
        "1, 2, 3, 4, 5, 6, 7",        // seven values
        std::string(100000, ','),
    };
    const MatrixBits before = test::matrixFromRows({1, 2, 3, 4, 5, 6, 7, 8});
    for (const std::string &text : rejected) {
        // A fresh copy is made for each text, so a refused import must leave m equal to before.
        MatrixBits m = before;
        EXPECT_FALSE(importMatrix(text, m)) << text.substr(0, 40);
        EXPECT_EQ(m, before);
    }
    EXPECT_STREQ(kMatrixImportError, "ERROR - expecting an array of 8 values (separated by commas)");
}

TEST(MaskImport, HostileTextGetsADefinedAnswer)
{
    // The text begins with bytes that are not valid UTF-8.
    std::string notUtf8 = "\xff\xfe\x80\xc3\x28 0x3F \xed\xa0\x80";
    D1Bits d1{};
    importD1(notUtf8, d1);
    EXPECT_EQ(d1Mask(d1), 0u); // starts with bytes that are no number

    // The length 5 keeps the NUL inside the string, and reading stops at it, which gives 12.
    std::string withNul("12\0" "34", 5);
    importD1(withNul, d1);
    EXPECT_EQ(d1Mask(d1), 12u);

    // Every h turns into an "&h" marker that is followed by no digit, so the read gives 0.
    const std::string tenMegabytes(10 << 20, 'h');
    importD1(tenMegabytes, d1);
    EXPECT_EQ(d1Mask(d1), 0u);

    // 1 << 20 is 1,048,576 digits, which reads as infinity, truncates to the most negative int64
    // and clamps to 0.
    std::string bigMatrix = std::string(1 << 20, '1') + ",0,0,0,0,0,0,0";
    MatrixBits m{};
    ASSERT_TRUE(importMatrix(bigMatrix, m));
    EXPECT_EQ(rowsOf(m)[0], 0); // a million digits is out of range: lights nothing
}
