// C source for a display's values: the one writer of the declarations that quillet-mask's --c
// prints and the editor's copy menu puts on the clipboard.
#pragma once

#include "core/displaymodel.h"

#include <string>
#include <string_view>

namespace quillet {

// uint8_t, or uint16_t for the fifteen segments (from <stdint.h>).
std::string_view cElementType(Display display);

// "static const uint8_t NAME[] = { VALUES };" and a line break; `values` as the formatter
// writes them, separated by ", ".
std::string cDeclaration(Display display, std::string_view name, std::string_view values);

// A C identifier that is no keyword of C (up to C23).
bool isCIdentifier(std::string_view name);

} // namespace quillet
