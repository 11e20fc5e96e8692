// The frames as source code, in the form quillet-mask writes an animation: one 8x8 module a
// frame, in a board's wiring, with each frame's delay.
#pragma once

#include "core/animation.h"
#include "core/maskformat.h"
#include "core/sourcecode.h"
#include "core/wiring.h"

#include <span>
#include <string>

namespace quillet {

// What quillet-mask writes of frames of 8x8 modules, `modules` holding each frame's
// `modulesPerFrame` modules frame after frame: every module's values in the wiring; with more
// than one frame, the frame and module counts and each frame's delay from `delaysMs`; with
// several modules of one frame, the module count. One module of one frame is a plain list of its
// eight values.
MaskArray framesMasks(std::span<const MatrixRows> modules, std::size_t modulesPerFrame,
                      std::span<const std::uint32_t> delaysMs, const Wiring &wiring);

// What `quillet-mask image` makes of a GIF of these frames: one module a frame, with its delay.
MaskArray animationMasks(std::span<const Frame> frames, const Wiring &wiring);

// The C declaration the editor copies: `quillet-mask image --c NAME -f FORMAT` of such a GIF,
// with the wiring's name recorded as quillet-mask records it.
std::string animationDeclaration(std::span<const Frame> frames, const Wiring &wiring,
                                 std::string_view wiringName, OutputFormat format,
                                 const std::string &name);

} // namespace quillet
