// The built-in font of scroll: its glyphs against a sheet reviewed by eye, and what it covers.
#include "core/builtinfont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

using namespace quillet;

namespace {

// Every glyph drawn from its columns, eight to a band under their characters, "#" lit and "."
// dark, so that each glyph's width shows too.
std::string fontSheet(const ColumnFont &font)
{
    constexpr std::size_t kPerBand = 8, kCellWidth = 10;
    std::string sheet;
    for (char32_t first = U' '; first <= U'~'; first += kPerBand) {
        std::vector<std::string> lines(1 + kFontRows);
        for (char32_t ch = first; ch < first + kPerBand && ch <= U'~'; ++ch) {
            const std::size_t cell = (ch - first) * kCellWidth;
            for (std::string &line : lines)
                line.resize(cell, ' ');
            lines[0] += ch == U' ' ? std::string("space") : std::string(1, char(ch));
            const auto columns = font.glyph(ch);
            if (!columns)
                continue;
            for (int row = 0; row < kFontRows; ++row)
                for (const GlyphColumn column : *columns)
                    lines[1 + row] += (column >> row & 1) ? '#' : '.';
        }
        for (std::string &line : lines) {
            line.erase(line.find_last_not_of(' ') + 1);
            sheet += line + '\n';
        }
        sheet += '\n';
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

// A dot lost or gained, or a glyph made wider or narrower, shows here as a wrong drawing.
TEST(BuiltinFont, EveryGlyphDrawsTheShapeOnItsSheet)
{
    const std::string path = std::string(QUILLET_TEST_DATA) + "/font-builtin.txt";
    const std::string drawn = fontSheet(builtinFont());
    if (drawn == fileText(path))
        return;
    // Written out in full for a side-by-side look, or to become the new sheet once read.
    const std::string drawnPath = testing::TempDir() + "font-builtin.drawn.txt";
    std::ofstream(drawnPath, std::ios::binary) << drawn;
    ADD_FAILURE() << "the font differs from the sheet in " << path << ": compare it with "
                  << drawnPath;
}

TEST(BuiltinFont, CoversPrintableAsciiInAtMostEightColumns)
{
    const ColumnFont &font = builtinFont();
    for (char32_t ch = U' '; ch <= U'~'; ++ch) {
        const auto columns = font.glyph(ch);
        ASSERT_TRUE(columns) << char(ch);
        EXPECT_GE(columns->size(), 1u) << char(ch);
        EXPECT_LE(columns->size(), 8u) << char(ch);
        // Only the space is blank: a glyph that lost all its dots would scroll as a gap.
        const bool blank = std::all_of(columns->begin(), columns->end(),
                                       [](GlyphColumn column) { return column == 0; });
        EXPECT_EQ(blank, ch == U' ') << char(ch);
    }
    for (const char32_t outside : {U'\0', U'\t', U'\x1F', U'\x7F', U'\u00E9', U'\u20AC'})
        EXPECT_FALSE(font.glyph(outside)) << std::uint32_t(outside);
    EXPECT_EQ(font.glyph(U' ')->size(), 3u);
    EXPECT_EQ(font.spacing, 1);
}
