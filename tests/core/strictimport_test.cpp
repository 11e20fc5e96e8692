// Strict reading beside the editor's lenient one: what each makes of the same texts, the
// messages that quote a rejected text, and that whatever the strict reader accepts reads the
// same leniently.
#include "core/maskformat.h"
#include "core/maskimport.h"
#include "core/strictimport.h"
#include "tests/support/testdisplays.h"

#include <gtest/gtest.h>

#include <random>

using namespace quillet;
using test::bitsOf;
using test::matrixFromRows;
using test::rowsOf;

namespace {

// What each reader makes of a text: the mask text in hex, or "rejected".
std::string strictly(Display display, std::string_view text)
{
    // Each strict reader returns something that tests true when it rejects the text and false when
    // it accepts it. On acceptance the bits are written out in hex, so both readers' results
    // compare as one string.
    D1Bits d1{};
    D2Bits d2{};
    MatrixBits mtbm{};
    switch (display) {
    case Display::Seg7:
        return strictImportD1(text, d1) ? "rejected" : d1Text(d1, OutputFormat::Hex);
    case Display::Seg14:
        return strictImportD2(text, d2) ? "rejected" : d2Text(d2, OutputFormat::Hex);
    case Display::Matrix:
        return strictImportMatrix(text, mtbm) ? "rejected" : matrixText(mtbm, OutputFormat::Hex);
    }
    return "";
}

// The seg7 and seg14 lenient readers always leave a mask; only the matrix reader can refuse, by
// returning false.
std::string leniently(Display display, std::string_view text)
{
    D1Bits d1{};
    D2Bits d2{};
    MatrixBits mtbm{};
    switch (display) {
    case Display::Seg7:
        importD1(text, d1);
        return d1Text(d1, OutputFormat::Hex);
    case Display::Seg14:
        importD2(text, d2);
        return d2Text(d2, OutputFormat::Hex);
    case Display::Matrix:
        return importMatrix(text, mtbm) ? matrixText(mtbm, OutputFormat::Hex) : "rejected";
    }
    return "";
}

// Short names keep each row of the case table on one line.
constexpr auto kSeven = Display::Seg7;
constexpr auto kFifteen = Display::Seg14;
constexpr auto kDots = Display::Matrix;

} // namespace

TEST(StrictImport, StrictAndLenientSideBySide)
{
    struct Case {
        Display display;
        std::string_view text;
        std::string strict, lenient;
    };
    // The lenient result for a matrix whose one unreadable value falls to zero.
    const std::string zeros = "0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00";
    // The lenient reader takes the leading number and clamps it: "256" and "0x1FF" become 0xFF,
    // and "32768" becomes 0x7FFF on seg14. "3F" keeps only the 3, and "1e2" reads as 100. The
    // strict reader refuses all of these. It accepts surrounding whitespace, a space after the
    // prefix, h and b prefixes, an upper-case 0B and an explicit sign on an in-range value. For
    // the matrix, strict reading wants exactly eight non-empty values; lenient reading fills an
    // empty value with 0 but still refuses 12 values or 1.
    const Case cases[] = {
        {kSeven, "garbage", "rejected", "0x00"},
        {kSeven, "0x1FF", "rejected", "0xFF"},
        {kSeven, "3F", "rejected", "0x03"},
        {kSeven, "-1", "rejected", "0x00"},
        {kSeven, "", "rejected", "0x00"},
        {kSeven, "256", "rejected", "0xFF"},
        {kSeven, "2.5", "rejected", "0x02"},
        {kSeven, "1e2", "rejected", "0x64"},
        {kSeven, "&h3F", "rejected", "0x00"},
        {kSeven, "0x", "rejected", "0x00"},
        {kSeven, "99999999999999999999999", "rejected", "0x00"}, // beyond 2^63: nothing lit
        {kSeven, "0x 3F", "0x3F", "0x3F"},
        {kSeven, "0x3F\n", "0x3F", "0x3F"},
        {kSeven, " \t63\r\n", "0x3F", "0x3F"},
        {kSeven, "h3f", "0x3F", "0x3F"},
        {kSeven, "0B111111", "0x3F", "0x3F"},
        {kSeven, "b 1111 1111", "0xFF", "0xFF"},
        {kSeven, "255", "0xFF", "0xFF"},
        {kSeven, "-0", "0x00", "0x00"},
        {kSeven, "+7", "0x07", "0x07"},
        {kFifteen, "32767", "0x7FFF", "0x7FFF"},
        {kFifteen, "32768", "rejected", "0x7FFF"},
        {kFifteen, "0x0C3F", "0x0C3F", "0x0C3F"},
        {kDots, "1,2,,4,5,6,7,8", "rejected", "0x01, 0x02, 0x00, 0x04, 0x05, 0x06, 0x07, 0x08"},
        {kDots, "1,2,3,4,5,6,7,", "rejected", "0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x00"},
        {kDots, "0,1,2,3,4,5,6,7,8,9,10,11", "rejected", "rejected"},
        {kDots, "0", "rejected", "rejected"},
        {kDots, "0,0,0,0,0,0,0,0x1FF", "rejected",
         "0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF"},
        {kDots, "0,0,0,0,0,0,0,x", "rejected", zeros},
        {kDots, "0x00, 0x18,\n0x24, 0x42,\r\n0x7E, 0x42, 0x42, 0x00\n",
         "0x00, 0x18, 0x24, 0x42, 0x7E, 0x42, 0x42, 0x00",
         "0x00, 0x18, 0x24, 0x42, 0x7E, 0x42, 0x42, 0x00"},
        {kDots, "0b1, 0xb, b11, 0x 0b, 11, h1, 0, 255",
         "0x01, 0x0B, 0x03, 0x0B, 0x0B, 0x01, 0x00, 0xFF",
         "0x01, 0x0B, 0x03, 0x0B, 0x0B, 0x01, 0x00, 0xFF"},
    };
    // Both readers are checked on every case, and a failure names the display and the text.
    for (const Case &c : cases) {
        EXPECT_EQ(strictly(c.display, c.text), c.strict) << displayName(c.display) << " " << c.text;
        EXPECT_EQ(leniently(c.display, c.text), c.lenient)
            << displayName(c.display) << " " << c.text;
    }
}

TEST(StrictImport, MessagesQuoteTheTextAndSayWhatIsWrong)
{
    // A message quotes the text with its surrounding whitespace trimmed, as with " 0x1FF\n". A
    // text of nothing but whitespace is quoted whole, with the newline escaped.
    const std::pair<std::string_view, std::string> seg7[] = {
        {"garbage", "'garbage' is not a number: a mask is hex (0x3F or h3F), binary (0b111111 or "
                    "b111111) or decimal (63)"},
        {" 0x1FF\n", "'0x1FF' is out of range: seg7 takes one number from 0 to 255"},
        {"-1", "'-1' is out of range: seg7 takes one number from 0 to 255"},
        {"3F", "'3F' is not wholly a number (a hex value needs 0x or h, as in 0x3F)"},
        {"2.5", "'2.5' is not wholly a number"},
        {"", "the mask '' holds no number: seg7 takes one number from 0 to 255"},
        {" \n", "the mask ' \\n' holds no number: seg7 takes one number from 0 to 255"},
    };
    for (const auto &[text, message] : seg7) {
        // The display starts at 0x55 so that the check after the import shows a rejected text
        // leaves it unchanged.
        D1Bits d1 = bitsOf<D1Bits>(0x55);
        EXPECT_EQ(strictImportD1(text, d1), message) << text;
        EXPECT_EQ(d1, bitsOf<D1Bits>(0x55)) << "a rejected text changed the display: " << text;
    }
    D2Bits d2{};
    EXPECT_EQ(strictImportD2("0x8000", d2),
              "'0x8000' is out of range: seg14 takes one number from 0 to 32767");

    // Matrix messages count values from 1 and quote either the whole text or the offending value
    // alone.
    const std::pair<std::string_view, std::string> matrix[] = {
        {"0,1,2,3,4,5,6,7,8,9,10,11",
         "the matrix takes 8 values separated by commas, not 12: '0,1,2,3,4,5,6,7,8,9,10,11'"},
        {"0", "the matrix takes 8 values separated by commas, not 1: '0'"},
        {"1,2,,4,5,6,7,8", "matrix value 3 of 8 is empty in '1,2,,4,5,6,7,8'"},
        {"1,2,3,4,5,6,7, 0x1FF ",
         "matrix value 8 of 8, '0x1FF', is out of range: each matrix value is 0 to 255"},
        {"dots,2,3,4,5,6,7,8",
         "matrix value 1 of 8, 'dots', is not a number: a mask is hex (0x3F or h3F), binary "
         "(0b111111 or b111111) or decimal (63)"},
    };
    for (const auto &[text, message] : matrix) {
        // The same rule for the matrix: a rejection keeps the rows 1 to 8 that were there.
        MatrixBits mtbm = matrixFromRows({1, 2, 3, 4, 5, 6, 7, 8});
        EXPECT_EQ(strictImportMatrix(text, mtbm), message) << text;
        EXPECT_EQ(rowsOf(mtbm), (std::array<int, kMatrixSize>{1, 2, 3, 4, 5, 6, 7, 8})) << text;
    }
}

TEST(StrictImport, QuotesAreShortAndShowControlCharacters)
{
    // Tab, CR and LF are shown as backslash letters, and other control bytes, DEL included, as \x
    // and two hex digits.
    EXPECT_EQ(quotedExcerpt("a\tb\r\n\x01\x7F"), "'a\\tb\\r\\n\\x01\\x7F'");
    EXPECT_EQ(quotedExcerpt(std::string(40, 'x')), "'" + std::string(40, 'x') + "'");
    // Up to 40 bytes are quoted whole. At 41 the quote keeps 37 bytes and adds "...", so what sits
    // inside the quotes stays at 40.
    EXPECT_EQ(quotedExcerpt(std::string(41, 'x')), "'" + std::string(37, 'x') + "...'");
    // Never half a character: "é" is two bytes, the 37th and 38th.
    const std::string accented = std::string(36, 'x') + "\xC3\xA9" + "yyyy";
    // The cut moves back before the two-byte character, so only 36 bytes are kept ahead of the
    // "...".
    EXPECT_EQ(quotedExcerpt(accented), "'" + std::string(36, 'x') + "...'");
}

// Whatever the strict reader takes, the editor reads the same way.
TEST(StrictImport, WhatItAcceptsReadsTheSameLeniently)
{
    // A fixed seed makes every generated text, and so any failure, repeat from run to run.
    std::mt19937 random(20);
    // Prefixes, digits, hex letters, signs, separators, whitespace, '.', 'e' and '&' are the
    // pieces each reader treats specially in the cases above.
    const std::string_view pieces[] = {"0x", "h", "0b", "b", "1", "7", "F", "f", " ", "\n",
                                       "-",  "+", ",",  "9", "0", "A", "e", ".", "&"};
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        // Each text is made of 1 to 6 pieces.
        const int length = 1 + static_cast<int>(random() % 6);
        for (int k = 0; k < length; ++k)
            text += pieces[random() % std::size(pieces)];
        for (const Display display : {kSeven, kFifteen}) {
            const std::string strict = strictly(display, text);
            if (strict == "rejected")
                continue;
            ++accepted;
            ASSERT_EQ(strict, leniently(display, text)) << text;
        }
        // The text becomes both the first and the last of eight matrix values. A text that itself
        // holds a comma changes the count, which the strict reader refuses.
        const std::string row = text + ",1,2,3,4,5,6," + text;
        if (strictly(kDots, row) != "rejected") {
            ASSERT_EQ(strictly(kDots, row), leniently(kDots, row)) << row;
        }
    }
    // Guards against a generator whose texts are nearly all rejected, which would leave the
    // comparison above almost untested.
    EXPECT_GT(accepted, 1000) << "too few texts accepted to say anything";
}
