// The displays' names and the segment tables every part reads.
#include "core/asciicase.h"
#include "core/display.h"
#include "core/segments.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace quillet;

TEST(Display, UsersNameADisplayByEitherNameInAnyLetterCase)
{
    // Names match ignoring ASCII case only. d1, D2 and Mt are accepted alongside the full names,
    // nothing is trimmed, so "matrix " fails, and the é inside "ség7" is not folded.
    const struct {
        const char *name;
        std::optional<Display> display;
    } cases[] = {
        {"seg7", Display::Seg7},     {"SEG7", Display::Seg7},      {"d1", Display::Seg7},
        {"seg14", Display::Seg14},   {"D2", Display::Seg14},       {"matrix", Display::Matrix},
        {"Mt", Display::Matrix},     {"seg", std::nullopt},        {"seg77", std::nullopt},
        {"", std::nullopt},          {"d3", std::nullopt},         {"matrix ", std::nullopt},
        {"s\xC3\xA9g7", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(displayNamed(c.name), c.display) << c.name;
    // Every display's own name reads back as that display.
    for (const Display display : kDisplays)
        EXPECT_EQ(displayNamed(displayName(display)), display);
}

TEST(Display, FactsMatchTheStateAndTheMasks)
{
    // Elements are the lit parts of a digit: seven segments and a point, fourteen segments and a
    // point, or 8 by 8 dots.
    EXPECT_EQ(factsOf(Display::Seg7).elements, 8);
    EXPECT_EQ(factsOf(Display::Seg14).elements, 15);
    EXPECT_EQ(factsOf(Display::Matrix).elements, 64);
    EXPECT_EQ(factsOf(Display::Seg14).valueBits, 16); // 0x7FFF, four hex digits
    EXPECT_EQ(factsOf(Display::Matrix).values, 8);
    EXPECT_EQ(factsOf(Display::Seg7).label, "Digit 1");
    EXPECT_EQ(factsOf(Display::Matrix).spokenName, "Matrix, 8 by 8");
    for (const Display display : kDisplays)
        EXPECT_EQ(factsOf(display).display, display);
}

// Every reader takes a segment's bit from its row: a row out of place would move a segment to
// another bit everywhere at once, so the tables are checked against the bit layout itself.
TEST(Segments, EachDigitListsItsSegmentsInMaskBitOrder)
{
    const char *seg7[] = {"A", "B", "C", "D", "E", "F", "G", "DP"};
    const char *seg14[] = {"A", "B", "C", "D", "E",  "F", "G1", "G2",
                           "H", "J", "K", "L", "M", "N", "DP"};
    for (const auto &[digit, letters] :
         {std::pair{Display::Seg7, std::vector<std::string>(std::begin(seg7), std::end(seg7))},
          std::pair{Display::Seg14, std::vector<std::string>(std::begin(seg14), std::end(seg14))}}) {
        const auto segments = segmentsOf(digit);
        ASSERT_EQ(segments.size(), letters.size());
        ASSERT_EQ(int(segments.size()), factsOf(digit).elements);
        std::set<char> marks;
        // Row k must carry bit k, the letter from the list, that letter in lowercase as its name,
        // and an art mark that no other row uses.
        for (std::size_t k = 0; k < segments.size(); ++k) {
            EXPECT_EQ(segments[k].bit, int(k));
            EXPECT_EQ(segments[k].letter, letters[k]);
            EXPECT_EQ(segments[k].name, lowerAscii(letters[k]));
            EXPECT_TRUE(marks.insert(segments[k].art).second) << letters[k] << ": its mark again";
        }
    }
    EXPECT_TRUE(segmentsOf(Display::Matrix).empty());
    // G2 is the eighth row of the seg14 list, hence bit 7, the same bit DP has on seg7.
    EXPECT_EQ(segmentBit(Display::Seg14, "G2"), 1u << 7);
    EXPECT_EQ(segmentBit(Display::Seg7, "DP"), 1u << 7);
}

TEST(Segments, StrokesAndBarsDrawTheDigitsAsTheyStand)
{
    std::string seg7, seg14;
    for (const Segment &s : segmentsOf(Display::Seg7))
        seg7 += s.stroke == Stroke::Across ? '-' : s.stroke == Stroke::Down ? '|' : '.';
    // A, D and G run across; B, C, E and F run down; DP is neither.
    EXPECT_EQ(seg7, "-||-||-.");
    for (const Segment &s : segmentsOf(Display::Seg14)) {
        seg14 += s.stroke == Stroke::Across      ? '-'
                 : s.stroke == Stroke::Down      ? '|'
                 : s.stroke == Stroke::Backslash ? '\\'
                 : s.stroke == Stroke::Slash     ? '/'
                                                 : '.';
        // Each seg14 segment adds its stroke and then its bar: w for whole, h for half, i for any
        // other.
        seg14 += s.bar == Bar::Whole ? 'w' : s.bar == Bar::Half ? 'h' : 'i';
    }
    // Read in pairs: A to F as on seg7 with whole bars, G1 and G2 across and half, H and N
    // backslashes, K and L slashes, J and M down, and DP a point with a whole bar.
    EXPECT_EQ(seg14, "-w|w|w-w|w|w-h-h\\i|i/i/i|i\\i.w");
    EXPECT_EQ(segmentsOf(Display::Seg14)[8].spokenName, "Segment H, upper left diagonal");
    EXPECT_EQ(segmentsOf(Display::Seg7)[7].spokenName, "Decimal point");
}

TEST(AsciiCase, OnlyTheAsciiLettersChangeCase)
{
    EXPECT_EQ(upperAscii("d1Bitmask"), "D1BITMASK");
    EXPECT_EQ(upperAscii("stra\xC3\x9F" "e"), "STRA\xC3\x9F" "E"); // ß stays as it is
    // '@', 'Z' and '[' sit on the edges of A to Z, so the change stops exactly at the letter
    // range.
    EXPECT_EQ(lowerAscii("Max7219@Z["), "max7219@z[");
    EXPECT_TRUE(equalsIgnoringAsciiCase("HT16k33", "ht16K33"));
    EXPECT_FALSE(equalsIgnoringAsciiCase("ht16k33", "ht16k3"));
    EXPECT_FALSE(equalsIgnoringAsciiCase("@", "`")); // one apart from A and a, but no letters
}
