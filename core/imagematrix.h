// Which matrix dots a picture lights: 8 by 8 pixels, or blocks of pixels averaged down to 8 by 8.
#pragma once

#include "core/displaymodel.h"

#include <cstdint>
#include <optional>
#include <span>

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

} // namespace quillet
