// How many frames an animation may have and how long a frame may show: the editor's frames and
// quillet-mask's pictures keep to the same limits.
#pragma once

namespace quillet {

// The most frames an animation holds; an edit or a file that would make more is refused.
inline constexpr int kMostFrames = 10000;

// How long a frame shows, in milliseconds, when its picture does not say: a still picture among
// frames, or a GIF frame of no delay, which browsers show this long; and a new frame's delay.
inline constexpr int kDefaultFrameDelayMs = 100;
// The delays a user may give frames, in milliseconds; the longest is the most 16 bits hold.
inline constexpr int kShortestFrameDelayMs = 10;
inline constexpr int kLongestFrameDelayMs = 65535;

} // namespace quillet
