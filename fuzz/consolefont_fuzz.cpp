// Fuzzes the reading of console fonts as scroll --font reads them: gzip, then PSF1 or PSF2 with
// their Unicode tables, under small limits. Whatever the bytes, the reading ends with a font or a
// reason, and a font's glyphs lie within its columns, each character once, in order; scrolling a
// few of its characters makes as many frames as the count says.
#include "cli/fontfile.h"
#include "core/scrollframes.h"
#include "fuzz/fuzzcheck.h"

#include <cstdint>
#include <string>
#include <string_view>

using fuzzcheck::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const quillet::ConsoleFontLimits limits{
        .mostBytes = 1 << 16, .mostGlyphs = 1024, .widest = 32, .mostCharacters = 4096};
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const quillet::ConsoleFontRead read = maskcli::fontFromBytes(bytes, limits);
    check(read.font.has_value() == read.problem.empty(), "a font and a reason, or neither");
    if (!read.font)
        return 0;
    const quillet::ColumnFont &font = *read.font;
    check(font.columns.size() <= std::size_t(limits.mostGlyphs) * limits.widest,
          "more columns than the limits allow");
    check(font.glyphs.size() <= limits.mostCharacters, "more characters than the limit");
    std::u32string some;
    for (std::size_t i = 0; i < font.glyphs.size(); ++i) {
        const quillet::ColumnFont::Glyph &glyph = font.glyphs[i];
        check(glyph.width >= 1 && glyph.width <= limits.widest, "a glyph's width beyond limits");
        check(std::uint64_t(glyph.first) + glyph.width <= font.columns.size(),
              "a glyph beyond the columns");
        check(i == 0 || font.glyphs[i - 1].character < glyph.character,
              "characters out of order or twice");
        const auto found = font.glyph(glyph.character);
        check(found && found->data() == font.columns.data() + glyph.first,
              "a character does not find its own glyph");
        if (some.size() < 4)
            some += glyph.character;
    }
    if (some.empty())
        return 0;
    const auto columns = quillet::textColumns(some, font, 1);
    check(std::holds_alternative<std::vector<quillet::GlyphColumn>>(columns),
          "a character of the font has no glyph");
    const auto &text = std::get<std::vector<quillet::GlyphColumn>>(columns);
    const quillet::ScrollOptions options{.modules = 2, .step = 3};
    check(quillet::scrollFrames(text, options).size() ==
              quillet::scrollFrameCount(text.size(), options),
          "the frames are not as many as their count");
    return 0;
}
