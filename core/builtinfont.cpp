// The font is drawn here as it looks, in bands of glyphs: a line naming each glyph by its
// character, placed over the glyph's first column, then its eight rows, "#" lit and "." dark. The
// glyph runs to the first blank. The sheet is read at compile time; a glyph drawn wrong (rows of
// different widths, a character twice or missing) stops the build.
#include "core/builtinfont.h"

#include <array>
#include <string_view>

namespace quillet {

namespace {

constexpr std::string_view kArt = R"(
!  "    #      $      %      &      '  (   )   *      +
#  #.#  .#.#.  ..#..  ##...  .##..  #  .#  #.  .....  .....
#  #.#  .#.#.  .####  ##..#  #..#.  #  #.  .#  ..#..  ..#..
#  ...  #####  #.#..  ...#.  #.#..  .  #.  .#  #.#.#  ..#..
#  ...  .#.#.  .###.  ..#..  .#...  .  #.  .#  .###.  #####
#  ...  #####  ..#.#  .#...  #.#.#  .  #.  .#  #.#.#  ..#..
.  ...  .#.#.  ####.  #..##  #..#.  .  #.  .#  ..#..  ..#..
#  ...  .#.#.  ..#..  ...##  .##.#  .  .#  #.  .....  .....
.  ...  .....  .....  .....  .....  .  ..  ..  .....  .....

,   -     .  /      0      1    2      3      4      5
..  ....  .  ....#  .###.  .#.  .###.  #####  ...#.  #####
..  ....  .  ....#  #...#  ##.  #...#  ...#.  ..##.  #....
..  ....  .  ...#.  #..##  .#.  ....#  ..#..  .#.#.  ####.
..  ####  .  ..#..  #.#.#  .#.  ...#.  ...#.  #..#.  ....#
..  ....  .  .#...  ##..#  .#.  ..#..  ....#  #####  ....#
.#  ....  .  #....  #...#  .#.  .#...  #...#  ...#.  #...#
.#  ....  #  #....  .###.  ###  #####  .###.  ...#.  .###.
#.  ....  .  .....  .....  ...  .....  .....  .....  .....

6      7      8      9      :  ;   <     =     >     ?
..##.  #####  .###.  .###.  .  ..  ...#  ....  #...  .###.
.#...  ....#  #...#  #...#  .  ..  ..#.  ....  .#..  #...#
#....  ...#.  #...#  #...#  #  .#  .#..  ####  ..#.  ....#
####.  ..#..  .###.  .####  .  ..  #...  ....  ...#  ...#.
#...#  .#...  #...#  ....#  .  ..  .#..  ####  ..#.  ..#..
#...#  .#...  #...#  ...#.  #  .#  ..#.  ....  .#..  .....
.###.  .#...  .###.  .##..  .  .#  ...#  ....  #...  ..#..
.....  .....  .....  .....  .  #.  ....  ....  ....  .....

@      A      B      C      D      E      F      G
.###.  .###.  ####.  .###.  ###..  #####  #####  .###.
#...#  #...#  #...#  #...#  #..#.  #....  #....  #...#
#.###  #...#  #...#  #....  #...#  #....  #....  #....
#.#.#  #####  ####.  #....  #...#  ####.  ####.  #.###
#.###  #...#  #...#  #....  #...#  #....  #....  #...#
#....  #...#  #...#  #...#  #..#.  #....  #....  #...#
.###.  #...#  ####.  .###.  ###..  #####  #....  .####
.....  .....  .....  .....  .....  .....  .....  .....

H      I    J     K      L     M      N      O      P
#...#  ###  .###  #...#  #...  #...#  #...#  .###.  ####.
#...#  .#.  ...#  #..#.  #...  ##.##  #...#  #...#  #...#
#...#  .#.  ...#  #.#..  #...  #.#.#  ##..#  #...#  #...#
#####  .#.  ...#  ##...  #...  #.#.#  #.#.#  #...#  ####.
#...#  .#.  ...#  #.#..  #...  #...#  #..##  #...#  #....
#...#  .#.  #..#  #..#.  #...  #...#  #...#  #...#  #....
#...#  ###  .##.  #...#  ####  #...#  #...#  .###.  #....
.....  ...  ....  .....  ....  .....  .....  .....  .....

Q      R      S      T      U      V      W      X
.###.  ####.  .####  #####  #...#  #...#  #...#  #...#
#...#  #...#  #....  ..#..  #...#  #...#  #...#  #...#
#...#  #...#  #....  ..#..  #...#  #...#  #...#  .#.#.
#...#  ####.  .###.  ..#..  #...#  #...#  #.#.#  ..#..
#.#.#  #.#..  ....#  ..#..  #...#  #...#  #.#.#  .#.#.
#..#.  #..#.  ....#  ..#..  #...#  .#.#.  #.#.#  #...#
.##.#  #...#  ####.  ..#..  .###.  ..#..  .#.#.  #...#
.....  .....  .....  .....  .....  .....  .....  .....

Y      Z      [    \      ]    ^      _      `   a     b
#...#  #####  ###  #....  ###  ..#..  .....  #.  ....  #...
#...#  ....#  #..  #....  ..#  .#.#.  .....  .#  ....  #...
.#.#.  ...#.  #..  .#...  ..#  #...#  .....  ..  .##.  ###.
..#..  ..#..  #..  ..#..  ..#  .....  .....  ..  ...#  #..#
..#..  .#...  #..  ...#.  ..#  .....  .....  ..  .###  #..#
..#..  #....  #..  ....#  ..#  .....  .....  ..  #..#  #..#
..#..  #####  ###  ....#  ###  .....  .....  ..  .###  ###.
.....  .....  ...  .....  ...  .....  #####  ..  ....  ....

c     d     e     f    g     h     i  j    k     l   m
....  ...#  ....  .##  ....  #...  #  ..#  #...  #.  .....
....  ...#  ....  #..  ....  #...  .  ...  #...  #.  .....
.###  .###  .##.  ###  .###  ###.  #  ..#  #..#  #.  ##.#.
#...  #..#  #..#  #..  #..#  #..#  #  ..#  #.#.  #.  #.#.#
#...  #..#  ####  #..  #..#  #..#  #  ..#  ##..  #.  #.#.#
#...  #..#  #...  #..  .###  #..#  #  ..#  #.#.  #.  #.#.#
.###  .###  .###  #..  ...#  #..#  #  #.#  #..#  .#  #.#.#
....  ....  ....  ...  .##.  ....  .  .#.  ....  ..  .....

n     o     p     q     r     s     t    u     v      w
....  ....  ....  ....  ....  ....  .#.  ....  .....  .....
....  ....  ....  ....  ....  ....  .#.  ....  .....  .....
###.  .##.  ###.  .###  #.##  .###  ###  #..#  #...#  #...#
#..#  #..#  #..#  #..#  ##..  #...  .#.  #..#  #...#  #...#
#..#  #..#  #..#  #..#  #...  .##.  .#.  #..#  #...#  #.#.#
#..#  #..#  ###.  .###  #...  ...#  .#.  #..#  .#.#.  #.#.#
#..#  .##.  #...  ...#  #...  ###.  ..#  .###  ..#..  .#.#.
....  ....  #...  ...#  ....  ....  ...  ....  .....  .....

x      y     z     {    |  }    ~
.....  ....  ....  ..#  #  #..  .....
.....  ....  ....  .#.  #  .#.  .....
#...#  #..#  ####  .#.  #  .#.  .#...
.#.#.  #..#  ..#.  #..  #  ..#  #.#.#
..#..  #..#  .#..  .#.  #  .#.  ...#.
.#.#.  .###  #...  .#.  #  .#.  .....
#...#  ...#  ####  ..#  #  #..  .....
.....  .##.  ....  ...  .  ...  .....
)";

// The glyph table covers ' ' to '~', 95 characters, indexed by character - kFirst.
constexpr char32_t kFirst = U' ', kLast = U'~';
constexpr int kSpaceWidth = 3;
// The most columns a glyph may have; each ArtGlyph reserves this many.
constexpr int kWidest = 8;

struct ArtGlyph {
    int width = 0;
    // Column x holds row r of the glyph in bit r, top row in bit 0.
    std::array<GlyphColumn, kWidest> columns{};
};
using ArtGlyphs = std::array<ArtGlyph, kLast - kFirst + 1>;

constexpr bool isDot(char ch)
{
    return ch == '#' || ch == '.';
}

constexpr char at(std::string_view line, std::size_t column)
{
    // Positions past the end of a line read as blank, so shorter lines and column - 1 wrapping
    // around at column 0 both land outside the line.
    return column < line.size() ? line[column] : ' ';
}

// Throws, which the compiler reports, when the sheet breaks its own rules.
consteval ArtGlyphs glyphsOf(std::string_view art)
{
    ArtGlyphs glyphs{};
    // The space has no name on the sheet: it is set up here as three blank columns and counted as
    // named.
    glyphs[0].width = kSpaceWidth;
    std::array<bool, ArtGlyphs().size()> named{};
    named[0] = true;
    // One band is the name line followed by kFontRows rows of dots.
    std::array<std::string_view, 1 + kFontRows> band{};
    std::size_t lines = 0;
    while (!art.empty()) {
        const std::size_t end = art.find('\n');
        const std::string_view line = art.substr(0, end);
        // A last line without a line break still ends the loop, since npos leaves nothing to read.
        art = end == std::string_view::npos ? std::string_view() : art.substr(end + 1);
        // Empty lines only separate bands and do not count toward the band being gathered.
        if (line.empty())
            continue;
        band[lines++] = line;
        if (lines < band.size())
            continue;
        lines = 0;
        std::size_t dots = 0, drawn = 0;
        // Every dot in the band's rows is counted, so any left over after the named glyphs are
        // read must sit under no name.
        for (std::size_t row = 1; row < band.size(); ++row)
            for (const char ch : band[row])
                dots += isDot(ch) ? 1 : 0;
        for (std::size_t column = 0; column < band[0].size(); ++column) {
            const char character = band[0][column];
            if (character == ' ')
                continue;
            // Rejects the space and anything below it (which includes negative values where char
            // is signed), anything past '~', and a second glyph for the same character.
            if (character <= char(kFirst) || character > char(kLast) || named[character - kFirst])
                throw "a glyph named twice, or a name that is no printable character";
            named[character - kFirst] = true;
            ArtGlyph &glyph = glyphs[character - kFirst];
            // The width is measured on the first row only: dots run from the name's column to the
            // first non-dot.
            while (isDot(at(band[1], column + glyph.width)))
                ++glyph.width;
            if (glyph.width == 0 || glyph.width > kWidest)
                throw "a glyph of no column or of more than eight";
            for (std::size_t row = 0; row < kFontRows; ++row) {
                const std::string_view line = band[1 + row];
                // Every row must stop at that width and have no dot just left of the name's
                // column; at column 0, column - 1 wraps to a huge index, which at() reads as
                // blank.
                if (isDot(at(line, column + glyph.width)) || at(line, column - 1) == '#' ||
                    at(line, column - 1) == '.')
                    throw "a glyph's rows differ in width";
                for (int x = 0; x < glyph.width; ++x) {
                    const char dot = at(line, column + x);
                    if (!isDot(dot))
                        throw "a glyph's rows differ in width";
                    // For '"', rows "#.#", "#.#" then blank give column 0 bits 0 and 1, value 3,
                    // column 1 value 0 and column 2 value 3.
                    if (dot == '#')
                        glyph.columns[x] |= GlyphColumn(1u << row);
                }
            }
            // Each glyph accounts for width times kFontRows dots, matched against the band's count
            // below.
            drawn += std::size_t(glyph.width) * kFontRows;
        }
        if (drawn != dots)
            throw "dots that belong to no named glyph";
    }
    // Lines left over after the last full band mean the sheet ends inside a band.
    if (lines != 0)
        throw "a band of fewer than eight rows";
    for (const bool isNamed : named)
        if (!isNamed)
            throw "a printable character without a glyph";
    return glyphs;
}

// A constexpr variable forces glyphsOf to run at compile time, so any throw above becomes a build
// error.
constexpr ArtGlyphs kGlyphs = glyphsOf(kArt);

// Lays the glyphs end to end in one column list, each glyph recording its character, the offset of
// its first column and its width.
ColumnFont fontOf(const ArtGlyphs &glyphs)
{
    ColumnFont font;
    font.spacing = kBuiltinFontSpacing;
    font.glyphs.reserve(glyphs.size());
    font.columns.reserve(glyphs.size() * kWidest);
    // In character order, so the space comes first at offset 0 with three columns and '!' starts
    // at offset 3.
    for (char32_t character = kFirst; character <= kLast; ++character) {
        const ArtGlyph &glyph = glyphs[character - kFirst];
        font.glyphs.push_back(
            {character, std::uint32_t(font.columns.size()), std::uint32_t(glyph.width)});
        font.columns.insert(font.columns.end(), glyph.columns.begin(),
                            glyph.columns.begin() + glyph.width);
    }
    return font;
}

} // namespace

// Built from the compile-time table on the first call and kept for the life of the program; C++
// makes the static's first initialisation happen once even with concurrent callers.
const ColumnFont &builtinFont()
{
    static const ColumnFont font = fontOf(kGlyphs);
    return font;
}

} // namespace quillet
