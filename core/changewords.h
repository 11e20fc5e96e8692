// What a screen reader says after an action: the displays that changed and their new masks, in
// few words, so that a listener hears the mask without reading the field.
#pragma once

#include "core/displaymodel.h"
#include "core/maskformat.h"

#include <span>
#include <string>

namespace quillet {

// "Digit 1 mask 0b11111110"; "Matrix mask 0x00, 0x66, ..." with all eight rows.
std::string maskWords(const DisplayState &state, Display display, OutputFormat format);

// One clause per display, in display order, joined by "; "; empty when there is nothing to say.
// A digit that changed, or that the action named (an edit or import of that digit), says its
// mask. The matrix says the rows that changed: "Matrix row 3 0xFF", "Matrix rows 1 to 8 0xFF"
// when they all took one value, "Matrix row 2 0x18, row 3 0x3C" for up to three values, and
// "Matrix changed, 6 rows" beyond; named but unchanged, "Matrix unchanged". A display neither
// changed nor named says nothing, so a click says only what it lit.
std::string changeWords(const DisplayState &before, const DisplayState &after,
                        std::span<const Display> named, OutputFormat format);

// "Masks now in hexadecimal".
std::string formatWords(OutputFormat format);

} // namespace quillet
