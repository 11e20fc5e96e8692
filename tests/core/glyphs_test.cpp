// The glyph tables' coverage and conventions, and the text-to-masks rule with its decimal points.
#include "core/glyphs.h"
#include "core/maskart.h"
#include "tests/support/testdisplays.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace quillet;

namespace {

// Which characters a table covers, from U+0000 to U+017F (ASCII, Latin-1, Latin Extended-A).
std::set<char32_t> covered(Display digit)
{
    std::set<char32_t> out;
    for (char32_t ch = 0; ch < 0x180; ++ch)
        if (glyphMask(digit, ch))
            out.insert(ch);
    return out;
}

std::set<char32_t> charactersOf(std::u32string_view text)
{
    return {text.begin(), text.end()};
}

// Groups of characters that share one mask, each group as a string in code point order.
std::set<std::u32string> sharedGlyphs(Display digit)
{
    std::map<std::uint32_t, std::u32string> byMask;
    for (char32_t ch : covered(digit))
        byMask[*glyphMask(digit, ch)] += ch;
    std::set<std::u32string> shared;
    for (const auto &[mask, characters] : byMask)
        if (characters.size() > 1)
            shared.insert(characters);
    return shared;
}

// Every glyph of a table drawn, eight to a band under their characters, dark segments left out:
// a sheet to read by eye. Plain ASCII characters only, so it diffs well.
std::string glyphSheet(Display digit)
{
    const std::set<char32_t> characters = covered(digit);
    const std::vector<char32_t> ordered(characters.begin(), characters.end());
    constexpr std::size_t kPerBand = 8, kCellWidth = 10, kArtLines = 7;
    std::string sheet;
    for (std::size_t first = 0; first < ordered.size(); first += kPerBand) {
        std::vector<std::string> lines(kArtLines + 1);
        for (std::size_t i = first; i < std::min(ordered.size(), first + kPerBand); ++i) {
            const std::uint32_t mask = *glyphMask(digit, ordered[i]);
            std::istringstream art(digit == Display::Seg7
                                       ? seg7Art(test::bitsOf<D1Bits>(mask), ArtStyle::Ascii)
                                       : seg14Art(test::bitsOf<D2Bits>(mask), ArtStyle::Ascii));
            const bool printable = ordered[i] > U' ' && ordered[i] < 0x7F;
            std::string cell = printable            ? std::string(1, char(ordered[i]))
                               : ordered[i] == U' ' ? "space"
                                                    : "U+00B0";
            for (std::string &line : lines) {
                line.resize((i - first) * kCellWidth, ' ');
                line += cell;
                if (!std::getline(art, cell))
                    cell.clear();
                for (char &ch : cell)
                    ch = ch == '.' ? ' ' : ch; // the dark segments
            }
        }
        for (std::string &line : lines) {
            line.erase(line.find_last_not_of(' ') + 1);
            sheet += line + '\n';
        }
    }
    return sheet;
}

std::string fileText(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// Each glyph's shape, letters and signs included, against a sheet reviewed by eye: a segment
// lost or gained in the tables shows here as a wrong drawing.
TEST(Glyphs, EveryGlyphDrawsTheShapeOnItsSheet)
{
    for (const auto &[digit, name] : {std::pair{Display::Seg7, "seg7"}, {Display::Seg14, "seg14"}}) {
        const std::string path = std::string(QUILLET_TEST_DATA) + "/glyphs-" + name + ".txt";
        const std::string drawn = glyphSheet(digit);
        if (drawn == fileText(path))
            continue;
        // Written out in full for a side-by-side look, or to become the new sheet once read.
        const std::string drawnPath = testing::TempDir() + "glyphs-" + name + ".drawn.txt";
        std::ofstream(drawnPath, std::ios::binary) << drawn;
        ADD_FAILURE() << "the glyphs differ from the sheet in " << path << ": compare it with "
                      << drawnPath;
    }
}

TEST(Glyphs, Seg7DigitsAndHexLettersFollowTheUniversalTable)
{
    const std::u32string hex = U"0123456789ABCDEF";
    const std::uint32_t expected[] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07,
                                      0x7F, 0x6F, 0x77, 0x7C, 0x39, 0x5E, 0x79, 0x71};
    for (std::size_t i = 0; i < hex.size(); ++i)
        EXPECT_EQ(glyphMask(Display::Seg7, hex[i]), expected[i]) << char(hex[i]);
}

// Each digit by the bars it lights: the seven-segment shapes with the middle bar as its two
// halves, the 0 slashed and the 1 with its flag.
TEST(Glyphs, Seg14DigitsHaveTheirShapes)
{
    const std::pair<char32_t, std::uint32_t> digits[] = {
        {U'0', 0x0C3F}, // A, B, C, D, E, F, K, L
        {U'1', 0x0406}, // B, C, K
        {U'2', 0x00DB}, // A, B, D, E, G1, G2
        {U'3', 0x008F}, // A, B, C, D, G2
        {U'4', 0x00E6}, // B, C, F, G1, G2
        {U'5', 0x00ED}, // A, C, D, F, G1, G2
        {U'6', 0x00FD}, // A, C, D, E, F, G1, G2
        {U'7', 0x0007}, // A, B, C
        {U'8', 0x00FF}, // A, B, C, D, E, F, G1, G2
        {U'9', 0x00EF}, // A, B, C, D, F, G1, G2
    };
    for (const auto &[ch, mask] : digits)
        EXPECT_EQ(glyphMask(Display::Seg14, ch), mask) << char(ch);
}

TEST(Glyphs, Seg7CoversDigitsLettersAndItsFewSigns)
{
    const std::set<char32_t> expected =
        charactersOf(U"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz -_=.\u00B0");
    EXPECT_EQ(covered(Display::Seg7), expected);
}

TEST(Glyphs, Seg14CoversPrintableAsciiAndTheDegreeSign)
{
    std::set<char32_t> expected{U'\u00B0'};
    for (char32_t ch = 0x20; ch < 0x7F; ++ch)
        expected.insert(ch);
    EXPECT_EQ(covered(Display::Seg14), expected);
    EXPECT_FALSE(glyphMask(Display::Seg14, U'\t'));
    EXPECT_FALSE(glyphMask(Display::Seg14, U'\u20AC')); // euro sign
    EXPECT_FALSE(glyphMask(Display::Seg14, U'\x7F'));
}

TEST(Glyphs, Seg7SmallLettersAreTheirCapitalsExceptFour)
{
    for (char32_t small = U'a'; small <= U'z'; ++small) {
        const bool ownForm = small == U'c' || small == U'h' || small == U'o' || small == U'u';
        EXPECT_EQ(glyphMask(Display::Seg7, small) == glyphMask(Display::Seg7, small - 32), !ownForm)
            << char(small);
    }
    EXPECT_EQ(glyphMask(Display::Seg7, U'c'), 0x58u); // D, E, G
    EXPECT_EQ(glyphMask(Display::Seg7, U'h'), 0x74u); // C, E, F, G
    EXPECT_EQ(glyphMask(Display::Seg7, U'o'), 0x5Cu); // C, D, E, G
    EXPECT_EQ(glyphMask(Display::Seg7, U'u'), 0x1Cu); // C, D, E
}

// A new entry that copies an existing glyph by mistake shows up here; these groups are the
// deliberate ones, where the digit cannot draw a difference.
TEST(Glyphs, OnlyTheseCharactersShareAGlyph)
{
    const std::set<std::u32string> seg7{
        U"0O", U"2Zz", U"5Ss", U"HXx", U"Vuv",
        // Small letters without a form of their own share their capital's.
        U"Aa", U"Bb", U"Dd", U"Ee", U"Ff", U"Gg", U"Ii", U"Jj", U"Kk", U"Ll", U"Mm", U"Nn", U"Pp",
        U"Qq", U"Rr", U"Tt", U"Ww", U"Yy"};
    EXPECT_EQ(sharedGlyphs(Display::Seg7), seg7);

    const std::set<std::u32string> seg14{U"(<", U")>", U":|", U"C[", U"Pp", U"Xx"};
    EXPECT_EQ(sharedGlyphs(Display::Seg14), seg14);
}

TEST(Glyphs, OnlyThePointAndTheExclamationMarkLightTheDecimalPoint)
{
    for (const Display digit : {Display::Seg7, Display::Seg14}) {
        for (char32_t ch = 0; ch < 0x180; ++ch) {
            const auto mask = glyphMask(digit, ch);
            if (!mask)
                continue;
            const bool point = (*mask & decimalPointMask(digit)) != 0;
            EXPECT_EQ(point, ch == U'.' || (ch == U'!' && digit == Display::Seg14)) << char(ch);
        }
    }
    EXPECT_EQ(decimalPointMask(Display::Seg7), 0x80u);
    EXPECT_EQ(decimalPointMask(Display::Seg14), 0x4000u);
}

// The diagonals by their places on the digit: H upper left and N lower right lean like "\",
// K upper right and L lower left like "/".
TEST(Glyphs, Seg14UsesEachBarWhereItSits)
{
    const std::pair<char32_t, std::uint32_t> cases[] = {
        {U'/', 0x0C00},  // K, L
        {U'\\', 0x2100}, // H, N
        {U'X', 0x2D00},  // H, K, L, N
        {U'Y', 0x1500},  // H, K, M
        {U'0', 0x0C3F},  // A..F and the slash K, L
        {U'A', 0x00F7},  // A, B, C, E, F, G1, G2
        {U'M', 0x0536},  // B, C, E, F, H, K
        {U'N', 0x2136},  // B, C, E, F, H, N
        {U'T', 0x1201},  // A, J, M
        {U'E', 0x0079},  // A, D, E, F, G1
        {U'-', 0x00C0},  // G1, G2
        {U'_', 0x0008},  // D
        {U'.', 0x4000},  // DP
        {U' ', 0x0000},
    };
    for (const auto &[ch, mask] : cases)
        EXPECT_EQ(glyphMask(Display::Seg14, ch), mask) << char(ch);
}

TEST(Glyphs, TextBecomesOneMaskPerDigit)
{
    struct Case {
        Display digit;
        std::u32string text;
        std::vector<std::uint32_t> masks;
    };
    const Case cases[] = {
        {Display::Seg7, U"", {}},
        {Display::Seg7, U"HELLO", {0x76, 0x79, 0x38, 0x38, 0x3F}},
        {Display::Seg7, U"Hello", {0x76, 0x79, 0x38, 0x38, 0x5C}},
        {Display::Seg7, U"3.14", {0xCF, 0x06, 0x66}}, // the point joins the 3
        {Display::Seg7, U"8.8.", {0xFF, 0xFF}},
        {Display::Seg7, U".5", {0x80, 0x6D}},  // nothing before it: a digit of its own
        {Display::Seg7, U"1..", {0x86, 0x80}}, // the 1's point is taken: its own digit
        {Display::Seg7, U" .", {0x80}},        // a blank digit can carry the point
        {Display::Seg7, U"25\u00B0C", {0x5B, 0x6D, 0x63, 0x39}},
        {Display::Seg7, U"-_=", {0x40, 0x08, 0x48}},
        {Display::Seg14, U"A.", {0x40F7}},
        {Display::Seg14, U"!.", {0x4002, 0x4000}}, // "!" has its point already
        {Display::Seg14, U"Hi", {0x00F6, 0x1000}},
    };
    for (const Case &c : cases) {
        const TextMasks result = textMasks(c.digit, c.text);
        EXPECT_FALSE(result.unknown);
        EXPECT_EQ(result.masks, c.masks) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(Glyphs, TheFirstCharacterWithoutAGlyphIsNamedWithItsPosition)
{
    struct Case {
        Display digit;
        std::u32string text;
        UnknownCharacter unknown;
    };
    const Case cases[] = {
        {Display::Seg7, U"~", {U'~', 1}},
        {Display::Seg7, U"A?~", {U'?', 2}},
        {Display::Seg7, U"\u00B0C!", {U'!', 3}}, // counted in characters, not bytes
        {Display::Seg7, U"1.2.3#", {U'#', 6}},   // points taken by digits still count
        {Display::Seg14, U"caf\u00E9", {U'\u00E9', 4}},
        {Display::Seg14, U"a\tb", {U'\t', 2}},
    };
    for (const Case &c : cases) {
        const TextMasks result = textMasks(c.digit, c.text);
        ASSERT_TRUE(result.unknown);
        EXPECT_EQ(*result.unknown, c.unknown);
        EXPECT_TRUE(result.masks.empty());
    }
}
