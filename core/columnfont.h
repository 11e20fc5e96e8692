// A font for text on the matrix: each glyph a run of columns of at most eight dots, from the
// built-in font or a console font.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quillet {

// One column of a glyph: bit r lights row r, counted from the top.
using GlyphColumn = std::uint8_t;
inline constexpr int kFontRows = 8;

struct ColumnFont {
    struct Glyph {
        char32_t character;
        std::uint32_t first; // its first column in `columns`
        std::uint32_t width;
    };
    std::vector<GlyphColumn> columns;
    std::vector<Glyph> glyphs; // by character, each character once; glyphs may share columns
    int spacing = 0;           // the blank columns between glyphs unless the user gives some

    // The glyph's columns, or nothing when the font has none for the character.
    std::optional<std::span<const GlyphColumn>> glyph(char32_t character) const;
};

} // namespace quillet
