// The frames as the preferences keep them: a line per frame, its delay and then its row values.
#pragma once

#include "core/animation.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillet {

// "100: 0, 24, 36, 66, 126, 66, 66, 0" for each frame (its delay in milliseconds, then the eight
// row values in decimal, top row first), the lines joined by line feeds.
std::string storedFramesText(std::span<const Frame> frames);

// The frames of a text storedFramesText wrote. Nothing for any other text: a line out of that
// form, a row value above 255, a delay outside kShortestFrameDelayMs..kLongestFrameDelayMs, no frame, or more
// than kMostFrames of them.
std::optional<std::vector<Frame>> framesFromStoredText(std::string_view text);

} // namespace quillet
