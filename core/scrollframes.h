// Scrolling text on a row of matrix modules: the text as columns of a font, and the frames in
// which it enters at the display's right edge and leaves at its left.
#pragma once

#include "core/columnfont.h"
#include "core/glyphs.h"
#include "core/imagematrix.h"
#include "core/picturemodules.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quillet {

struct ScrollOptions {
    int modules = 1; // the display is 8 * modules columns wide
    int step = 1;    // columns the text moves from one frame to the next
    ChainStart chain = ChainStart::Left;
};

// The text's columns: the glyph of each character, `spacing` blank columns between glyphs, and
// nothing before the first or after the last. Or the first character the font has no glyph for.
std::variant<std::vector<GlyphColumn>, UnknownCharacter>
textColumns(std::u32string_view text, const ColumnFont &font, int spacing);

// Frame 0 shows the text's first column in the display's rightmost column; each frame moves the
// text `step` columns to the left, and the last frame shows its last column in the leftmost one
// (the step to it is shorter where `step` does not divide the way). So with step 1 a text of T
// columns takes T + 8 * modules - 1 frames.
std::uint64_t scrollFrameCount(std::uint64_t textColumns, const ScrollOptions &options);

// Why the frames would break the limits that hold for pictures too, if they would.
std::optional<std::string> scrollBeyondLimits(std::uint64_t textColumns,
                                              const ScrollOptions &options,
                                              const PictureLimits &limits = {});

// The frames, each its modules from the chain's start, as the editor's row values.
std::vector<FrameModules> scrollFrames(std::span<const GlyphColumn> text,
                                       const ScrollOptions &options);

} // namespace quillet
