// A frame is a window of the display's width onto the text, placed by the frame's offset: the
// text's column j shows in the display's column x when j = x - (width - 1) + offset.
#include "core/scrollframes.h"

#include <algorithm>

namespace quillet {

namespace {

std::uint64_t displayWidth(const ScrollOptions &options)
{
    // The display's width in columns, eight per module. It is widened before multiplying.
    return std::uint64_t(options.modules) * kMatrixSize;
}

// The offset of the last frame: the text's last column in the display's first.
std::uint64_t lastOffset(std::uint64_t textColumns, const ScrollOptions &options)
{
    // Follows from j = x - (width - 1) + offset with j = T - 1 and x = 0. For 10 text columns on
    // one module, this gives 10 + 8 - 2 = 16.
    return textColumns + displayWidth(options) - 2;
}

} // namespace

std::variant<std::vector<GlyphColumn>, UnknownCharacter>
textColumns(std::u32string_view text, const ColumnFont &font, int spacing)
{
    // On a character without a glyph, the columns built so far are dropped, and the position is
    // reported counting from 1.
    std::vector<GlyphColumn> columns;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto glyph = font.glyph(text[i]);
        if (!glyph)
            return UnknownCharacter{text[i], i + 1};
        // Blank columns go only between glyphs, so none come before the first glyph or after the
        // last.
        if (i > 0)
            columns.insert(columns.end(), std::size_t(spacing), GlyphColumn(0));
        columns.insert(columns.end(), glyph->begin(), glyph->end());
    }
    return columns;
}

std::uint64_t scrollFrameCount(std::uint64_t textColumns, const ScrollOptions &options)
{
    // Empty text has no frames, rather than the count the formula would give.
    if (textColumns == 0)
        return 0;
    const std::uint64_t step = std::uint64_t(options.step);
    // The offsets run 0, step, 2*step and so on below the last offset, and one more frame then
    // lands exactly on it: ceil(last / step) + 1. For 10 columns, one module and step 3: last is
    // 16, so 6 + 1 = 7 frames at 0, 3, 6, 9, 12, 15 and 16.
    return (lastOffset(textColumns, options) + step - 1) / step + 1;
}

std::optional<std::string> scrollBeyondLimits(std::uint64_t textColumns,
                                              const ScrollOptions &options,
                                              const PictureLimits &limits)
{
    const std::uint64_t frames = scrollFrameCount(textColumns, options);
    // Frames are checked before modules, so the message names the cause a larger --step can
    // remedy.
    if (frames > std::uint64_t(limits.mostFrames))
        return "the text scrolls in " + std::to_string(frames) + " frames, beyond the limit of " +
               std::to_string(limits.mostFrames) + " (a larger --step takes fewer)";
    const std::uint64_t modules = frames * std::uint64_t(options.modules);
    if (modules > std::uint64_t(limits.mostModules))
        return "the text scrolls in " + std::to_string(frames) + " frames of " +
               std::to_string(options.modules) + " modules, beyond the limit of " +
               std::to_string(limits.mostModules) + " modules in all";
    return std::nullopt;
}

std::vector<FrameModules> scrollFrames(std::span<const GlyphColumn> text,
                                       const ScrollOptions &options)
{
    // The count and last offset come from the same functions scrollBeyondLimits uses, so the
    // frames built match the frames it checked.
    const std::uint64_t frames = scrollFrameCount(text.size(), options);
    const std::uint64_t last = lastOffset(text.size(), options);
    const std::int64_t rightmost = std::int64_t(displayWidth(options)) - 1;
    std::vector<FrameModules> out;
    out.reserve(frames);
    for (std::uint64_t frame = 0; frame < frames; ++frame) {
        // Clamping to the last offset makes the final frame, whose step may be shorter, end
        // exactly with the text's last column in the leftmost display column.
        const std::int64_t offset =
            std::int64_t(std::min(frame * std::uint64_t(options.step), last));
        FrameModules modules(std::size_t(options.modules), MatrixRows{});
        for (int module = 0; module < options.modules; ++module) {
            // The module's place from the left, whichever end the chain starts at.
            const int place =
                options.chain == ChainStart::Left ? module : options.modules - 1 - module;
            MatrixRows &rows = modules[std::size_t(module)];
            for (int x = 0; x < kMatrixSize; ++x) {
                // This is the header's mapping, with the display column at place * 8 + x. In frame
                // 0 on one module, x = 7 gives column 7 - 7 + 0 = 0, so the text's first column
                // shows at the right edge.
                const std::int64_t column = place * kMatrixSize + x - rightmost + offset;
                // Display columns before the text's start or past its end stay blank.
                if (column < 0 || column >= std::int64_t(text.size()))
                    continue;
                const GlyphColumn dots = text[std::size_t(column)];
                // Bit `row` of a glyph column lights that row. Display column x is bit 7 - x of
                // the row value, so the leftmost column is the most significant bit.
                for (int row = 0; row < kMatrixSize; ++row)
                    if (dots >> row & 1)
                        rows[std::size_t(row)] |= std::uint8_t(0x80 >> x);
            }
        }
        out.push_back(std::move(modules));
    }
    return out;
}

} // namespace quillet
