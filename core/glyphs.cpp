// The glyph tables, written with the segments' names so each entry reads as the shape it draws.
// Capitals where a seven-segment digit can draw one; the familiar small forms where it cannot
// (b, d, n, q, r, t, y), and small forms of c, h, o and u for those who type them.
#include "core/glyphs.h"

#include "core/segments.h"

#include <algorithm>
#include <array>
#include <utility>

namespace quillet {

namespace {

using Glyph = std::pair<char32_t, std::uint32_t>;

constexpr char32_t kDegreeSign = U'\u00B0';

namespace seg7 {
consteval std::uint32_t bit(std::string_view letter) { return segmentBit(Display::Seg7, letter); }
constexpr std::uint32_t A = bit("A"), B = bit("B"), C = bit("C"), D = bit("D"), E = bit("E"),
                        F = bit("F"), G = bit("G"), DP = bit("DP");

constexpr std::array kGlyphs = std::to_array<Glyph>({
    {U' ', 0},
    {U'-', G},
    {U'_', D},
    {U'=', G | D},
    {U'.', DP},
    {kDegreeSign, A | B | F | G},
    // The digits and A-F as every seven-segment table has them: 0x3F for 0 ... 0x71 for F.
    {U'0', A | B | C | D | E | F},
    {U'1', B | C},
    {U'2', A | B | D | E | G},
    {U'3', A | B | C | D | G},
    {U'4', B | C | F | G},
    {U'5', A | C | D | F | G},
    {U'6', A | C | D | E | F | G},
    {U'7', A | B | C},
    {U'8', A | B | C | D | E | F | G},
    {U'9', A | B | C | D | F | G},
    {U'A', A | B | C | E | F | G},
    {U'B', C | D | E | F | G}, // b: a capital B would be an 8
    {U'C', A | D | E | F},
    {U'D', B | C | D | E | G}, // d: a capital D would be a 0
    {U'E', A | D | E | F | G},
    {U'F', A | E | F | G},
    // The rest of the alphabet.
    {U'G', A | C | D | E | F}, // a 6 without its middle bar
    {U'H', B | C | E | F | G},
    {U'I', E | F}, // on the left, so that it is no 1
    {U'J', B | C | D | E},
    {U'K', A | C | E | F | G}, // H's left half with a top and the lower arm: no H, no h
    {U'L', D | E | F},
    {U'M', A | B | C | E | F},     // an arch over both legs
    {U'N', C | E | G},             // n
    {U'O', A | B | C | D | E | F}, // as 0, which every display does
    {U'P', A | B | E | F | G},
    {U'Q', A | B | C | F | G}, // q: a 9 without its bottom bar
    {U'R', E | G},             // r
    {U'S', A | C | D | F | G}, // as 5
    {U'T', D | E | F | G},     // t
    {U'U', B | C | D | E | F},
    {U'V', C | D | E},         // v, drawn as the small u
    {U'W', B | D | F},         // the arch of M turned over, with a gap for the middle
    {U'X', B | C | E | F | G}, // as H: no diagonal to draw
    {U'Y', B | C | D | F | G}, // y
    {U'Z', A | B | D | E | G}, // as 2
    // Small letters that have a form of their own; the others are drawn as their capital.
    {U'c', D | E | G},
    {U'h', C | E | F | G},
    {U'o', C | D | E | G},
    {U'u', C | D | E},
});
} // namespace seg7

namespace seg14 {
consteval std::uint32_t bit(std::string_view letter) { return segmentBit(Display::Seg14, letter); }
constexpr std::uint32_t A = bit("A"), B = bit("B"), C = bit("C"), D = bit("D"), E = bit("E"),
                        F = bit("F"), G1 = bit("G1"), G2 = bit("G2"), H = bit("H"), J = bit("J"),
                        K = bit("K"), L = bit("L"), M = bit("M"), N = bit("N"), DP = bit("DP");

constexpr std::array kGlyphs = std::to_array<Glyph>({
    {U' ', 0},
    {U'!', B | DP}, // the dot sits right of the digit, below B
    {U'"', J | B},
    {U'#', B | C | D | G1 | G2 | J | M},
    {U'$', A | C | D | F | G1 | G2 | J | M},
    {U'%', C | F | K | L}, // the slash between two short bars
    {U'&', A | D | E | G1 | H | J | N},
    {U'\'', J},
    {U'(', K | N}, // as <
    {U')', H | L}, // as >
    {U'*', G1 | G2 | H | J | K | L | M | N},
    {U'+', G1 | G2 | J | M},
    {U',', L},
    {U'-', G1 | G2},
    {U'.', DP},
    {U'/', K | L},
    {U'0', A | B | C | D | E | F | K | L}, // slashed, so that it is no O
    {U'1', B | C | K},
    {U'2', A | B | D | E | G1 | G2},
    {U'3', A | B | C | D | G2},
    {U'4', B | C | F | G1 | G2},
    {U'5', A | C | D | F | G1 | G2},
    {U'6', A | C | D | E | F | G1 | G2},
    {U'7', A | B | C},
    {U'8', A | B | C | D | E | F | G1 | G2},
    {U'9', A | B | C | D | F | G1 | G2},
    {U':', J | M}, // as |: the digit has no dots in its middle
    {U';', J | L},
    {U'<', K | N},
    {U'=', G1 | G2 | D},
    {U'>', H | L},
    {U'?', A | B | G2 | M},
    {U'@', A | B | D | E | F | G2 | J},
    {U'A', A | B | C | E | F | G1 | G2},
    {U'B', A | B | C | D | G2 | J | M},
    {U'C', A | D | E | F},
    {U'D', A | B | C | D | J | M},
    {U'E', A | D | E | F | G1},
    {U'F', A | E | F | G1},
    {U'G', A | C | D | E | F | G2},
    {U'H', B | C | E | F | G1 | G2},
    {U'I', A | D | J | M},
    {U'J', B | C | D | E},
    {U'K', E | F | G1 | K | N},
    {U'L', D | E | F},
    {U'M', B | C | E | F | H | K},
    {U'N', B | C | E | F | H | N},
    {U'O', A | B | C | D | E | F},
    {U'P', A | B | E | F | G1 | G2},
    {U'Q', A | B | C | D | E | F | N},
    {U'R', A | B | E | F | G1 | G2 | N},
    {U'S', A | C | D | G2 | H}, // its upper curve drawn by H, so that it is no 5
    {U'T', A | J | M},
    {U'U', B | C | D | E | F},
    {U'V', E | F | K | L},
    {U'W', B | C | E | F | L | N},
    {U'X', H | K | L | N},
    {U'Y', H | K | M},
    {U'Z', A | D | K | L},
    {U'[', A | D | E | F}, // as C
    {U'\\', H | N},
    {U']', A | B | C | D},
    {U'^', L | N}, // the only point the digit can draw upward is in its lower half
    {U'_', D},
    {U'`', H},
    // Small letters sit in the lower half where they can; those with a descender use the
    // whole digit.
    {U'a', D | E | G1 | M},
    {U'b', C | D | E | F | G1 | G2},
    {U'c', D | E | G1 | G2},
    {U'd', B | C | D | E | G1 | G2},
    {U'e', D | E | G1 | L},
    {U'f', G1 | G2 | K | M},
    {U'g', A | B | C | D | G2 | H},
    {U'h', C | E | F | G1 | G2},
    {U'i', M},
    {U'j', C | D},
    {U'k', J | M | K | N},
    {U'l', E | F},
    {U'm', C | E | G1 | G2 | M},
    {U'n', C | E | G1 | G2},
    {U'o', C | D | E | G1 | G2},
    {U'p', A | B | E | F | G1 | G2}, // as P
    {U'q', A | B | C | F | G1 | G2},
    {U'r', E | G1},
    {U's', D | G2 | N},
    {U't', D | E | F | G1},
    {U'u', C | D | E},
    {U'v', E | L},
    {U'w', C | E | L | N},
    {U'x', H | K | L | N}, // as X
    {U'y', H | K | L},
    {U'z', D | G1 | L},
    {U'{', G1 | K | N},
    {U'|', J | M},
    {U'}', G2 | H | L},
    {U'~', F | G1 | G2 | C},
    {kDegreeSign, A | B | F | G1 | G2},
});
} // namespace seg14

// Small letters without a form of their own on seg7 are drawn as their capital.
constexpr char32_t upperAscii(char32_t ch)
{
    return ch >= U'a' && ch <= U'z' ? ch - 32 : ch;
}

template <std::size_t N>
std::optional<std::uint32_t> lookUp(const std::array<Glyph, N> &glyphs, char32_t ch)
{
    const auto found = std::find_if(glyphs.begin(), glyphs.end(),
                                    [ch](const Glyph &glyph) { return glyph.first == ch; });
    if (found == glyphs.end())
        return std::nullopt;
    return found->second;
}

} // namespace

std::optional<std::uint32_t> glyphMask(Display digit, char32_t character)
{
    if (digit == Display::Matrix)
        return std::nullopt;
    if (digit == Display::Seg14)
        return lookUp(seg14::kGlyphs, character);
    if (const auto own = lookUp(seg7::kGlyphs, character))
        return own;
    return character >= U'a' && character <= U'z' ? lookUp(seg7::kGlyphs, upperAscii(character))
                                                  : std::nullopt;
}

std::uint32_t decimalPointMask(Display digit)
{
    switch (digit) {
    case Display::Seg7:
        return seg7::DP;
    case Display::Seg14:
        return seg14::DP;
    case Display::Matrix:
        break;
    }
    return 0;
}

TextMasks textMasks(Display digit, std::u32string_view text)
{
    TextMasks result;
    const std::uint32_t point = decimalPointMask(digit);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t ch = text[i];
        if (ch == U'.' && !result.masks.empty() && (result.masks.back() & point) == 0) {
            result.masks.back() |= point;
            continue;
        }
        const auto mask = glyphMask(digit, ch);
        if (!mask) {
            result.masks.clear();
            result.unknown = UnknownCharacter{ch, i + 1};
            return result;
        }
        result.masks.push_back(*mask);
    }
    return result;
}

} // namespace quillet
