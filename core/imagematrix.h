// Which matrix dots a picture lights: cut into 8x8 modules, or averaged down to one 8x8 by blocks.
#pragma once

#include "core/displaymodel.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace quillet {

// One pixel, not premultiplied: alpha 0 is fully transparent.
struct Rgba {
    std::uint8_t r, g, b, a;
};

// A block lights when its average alpha is at least half (it is not transparent) and the
// average colour of its opaque part has a luma (Rec. 709 weights) above half; `invert` lights
// the opaque blocks at or below half instead. Transparent blocks never light.
// `pixels` holds `height` rows of `width` pixels, top row first. Nothing when either side is
// zero or no multiple of 8, or when `pixels` is not width times height long.
std::optional<MatrixBits> matrixFromPixels(int width, int height, std::span<const Rgba> pixels,
                                           bool invert);

// Where a chain of modules starts: each row of modules is taken from that end.
enum class ChainStart { Left, Right };

// The picture cut, without scaling, into 8x8 modules whose pixels are the dots (the rule above
// for blocks of one pixel): rows of modules from the top, each row from the chain's start; each
// module as the editor's row values (top row first, its left column as bit 7). Nothing under
// the same conditions as above.
std::optional<std::vector<MatrixRows>> modulesFromPixels(int width, int height,
                                                         std::span<const Rgba> pixels,
                                                         bool invert, ChainStart start);

} // namespace quillet
