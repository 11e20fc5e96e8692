// Mask text in every output format: exact widths, prefixes and separators.
#include "core/maskformat.h"
#include "tests/support/testdisplays.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace quillet;
using test::litSegments;

namespace {

// Holds one expected text per output format, plus a label that is printed with any failure.
struct FormatCase {
    const char *what;
    std::string bin, hex, dec;
};

// The auto parameter makes this a template, so any callable that maps a format to text can be
// passed in.
void expectAllFormats(const FormatCase &c, auto &&textIn)
{
    EXPECT_EQ(textIn(OutputFormat::Bin), c.bin) << c.what;
    EXPECT_EQ(textIn(OutputFormat::Hex), c.hex) << c.what;
    EXPECT_EQ(textIn(OutputFormat::Dec), c.dec) << c.what;
}

} // namespace

TEST(MaskFormat, D1Examples)
{
    // Bits 0 and 7 give 1 + 128 = 129. Binary keeps all eight digits with leading zeros, and hex
    // keeps two upper-case digits.
    const std::pair<D1Bits, FormatCase> cases[] = {
        {litSegments<D1Bits>({0, 7}), {"A and DP", "0b10000001", "0x81", "129"}},
        {D1Bits{}, {"all unlit", "0b00000000", "0x00", "0"}},
        {litSegments<D1Bits>({1, 2}), {"B and C", "0b00000110", "0x06", "6"}},
        {litSegments<D1Bits>({0, 1, 2, 3, 4, 5, 6, 7}), {"all lit", "0b11111111", "0xFF", "255"}},
    };
    for (const auto &[bits, expected] : cases) {
        expectAllFormats(expected, [&](OutputFormat f) { return d1Text(bits, f); });
        // In every case the stored text equals the decimal text.
        EXPECT_EQ(storedD1Text(bits), expected.dec);
    }
}

TEST(MaskFormat, D2IsWrittenAsSixteenBits)
{
    D2Bits all{};
    // This lights all fifteen elements. The sixteenth binary digit stays 0, which gives 0x7FFF =
    // 32767.
    all.fill(kLit);
    const std::pair<D2Bits, FormatCase> cases[] = {
        {litSegments<D2Bits>({0, 14}), {"A and DP", "0b0100000000000001", "0x4001", "16385"}},
        {litSegments<D2Bits>({0, 1, 2, 3, 4, 5}), {"A to F", "0b0000000000111111", "0x003F", "63"}},
        {all, {"all lit", "0b0111111111111111", "0x7FFF", "32767"}},
    };
    for (const auto &[bits, expected] : cases) {
        expectAllFormats(expected, [&](OutputFormat f) { return d2Text(bits, f); });
        EXPECT_EQ(storedD2Text(bits), expected.dec);
    }
}

TEST(MaskFormat, MatrixRowsJoinedByCommaBlank)
{
    // Rows are joined by ", " and each row is padded as a lone value would be in that format.
    const FormatCase corners{"top left and bottom right",
                             "0b10000000, 0b00000000, 0b00000000, 0b00000000, 0b00000000, "
                             "0b00000000, 0b00000000, 0b00000001",
                             "0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01",
                             "128, 0, 0, 0, 0, 0, 0, 1"};
    const MatrixBits m = test::matrixFromRows({128, 0, 0, 0, 0, 0, 0, 1});
    expectAllFormats(corners, [&](OutputFormat f) { return matrixText(m, f); });

    EXPECT_EQ(matrixText(MatrixBits{}, OutputFormat::Hex),
              "0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00");
    EXPECT_EQ(storedMatrixText(test::matrixFromRows({0, 24, 36, 66, 126, 66, 66, 0})),
              "0, 24, 36, 66, 126, 66, 66, 0");
}

TEST(MaskFormat, RightColumnIsTheLowBit)
{
    MatrixBits m{};
    // The first index is the column, so lighting all of column 7 gives each of the eight rows the
    // value 1.
    m[7].fill(kLit);
    EXPECT_EQ(matrixText(m, OutputFormat::Dec), "1, 1, 1, 1, 1, 1, 1, 1");
}

TEST(MaskFormat, StoredFormatNumberTruncatesAndFallsBackToBin)
{
    struct Case {
        double stored;
        OutputFormat format;
    };
    // The stored number is truncated toward zero before it is matched: 1.9 gives Hex, 2.99 gives
    // Dec and -0.5 gives Bin as 0 does. Values outside 0 to 2, NaN and the infinities all fall
    // back to Bin.
    const Case cases[] = {
        {0, OutputFormat::Bin},    {1, OutputFormat::Hex},     {2, OutputFormat::Dec},
        {1.9, OutputFormat::Hex},  {2.99, OutputFormat::Dec},  {-1, OutputFormat::Bin},
        {-3.5, OutputFormat::Bin}, {-0.5, OutputFormat::Bin},  {3, OutputFormat::Bin},
        {7, OutputFormat::Bin},    {1e30, OutputFormat::Bin},  {std::nan(""), OutputFormat::Bin},
        {-std::numeric_limits<double>::infinity(), OutputFormat::Bin},
        {std::numeric_limits<double>::infinity(), OutputFormat::Bin},
    };
    for (const Case &c : cases)
        EXPECT_EQ(outputFormatFromStored(c.stored), c.format) << c.stored;
}
