// The built-in font of quillet-mask's scroll: printable ASCII in eight rows, proportional.
#pragma once

#include "core/columnfont.h"

namespace quillet {

// The blank columns the built-in font puts between its glyphs unless told otherwise.
inline constexpr int kBuiltinFontSpacing = 1;

// Capitals and digits five columns wide at most and seven rows tall, small letters on the same
// baseline with their descenders in the eighth row; the space three blank columns.
const ColumnFont &builtinFont();

} // namespace quillet
