// Looking up a glyph by its character.
#include "core/columnfont.h"

#include <algorithm>

namespace quillet {

std::optional<std::span<const GlyphColumn>> ColumnFont::glyph(char32_t character) const
{
    // `glyphs` must be sorted by character for this binary search. lower_bound stops at the first
    // glyph not below the wanted one, which can be a different character, so the check below is
    // needed.
    const auto found = std::lower_bound(
        glyphs.begin(), glyphs.end(), character,
        [](const Glyph &glyph, char32_t wanted) { return glyph.character < wanted; });
    if (found == glyphs.end() || found->character != character)
        return std::nullopt;
    return std::span<const GlyphColumn>(columns).subspan(found->first, found->width);
}

} // namespace quillet
