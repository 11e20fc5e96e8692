// One display's operations over the state of all three, for the editor window, its copy menu and
// quillet-mask alike: callers name the display, and only this file chooses its elements.
#pragma once

#include "core/displaymodel.h"
#include "core/maskart.h"
#include "core/maskformat.h"
#include "core/wiring.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillet {

// Element `index` of a display: a digit's segment k (mask bit k), or the matrix's dot in reading
// order, row * 8 + column.
Element &elementOf(DisplayState &state, Display display, int index);
Element elementOf(const DisplayState &state, Display display, int index);

// The values of the display's mask: one for a digit, the matrix's eight rows top row first; in
// the editor's layout, or on a board wired so.
std::vector<std::uint32_t> maskValues(const DisplayState &state, Display display);
std::vector<std::uint32_t> boardValues(const DisplayState &state, Display display,
                                       const Wiring &wiring);

// Lights the display from its values (as many as maskValues gives) by the import's bit split.
void setMaskValues(DisplayState &state, Display display, std::span<const std::int64_t> values);
// The same for the matrix from its eight row values, as a frame keeps them.
void setMatrixRows(DisplayState &state, const MatrixRows &rows);

// The display's mask text as its output field shows it, or as a board wired so takes it.
std::string maskText(const DisplayState &state, Display display, OutputFormat format);
std::string boardMaskText(const DisplayState &state, Display display, const Wiring &wiring,
                          OutputFormat format);
// What the preferences keep: the decimal text.
std::string storedMaskText(const DisplayState &state, Display display);

// Reads mask text into the display as the editor does. The digits take every text; false when
// the matrix refuses it (not eight values), leaving the matrix as it was.
bool importMask(DisplayState &state, Display display, std::string_view text);
// Reads it strictly: nothing, or what is wrong with it (the display is then left as it was).
std::optional<std::string> strictImportMask(DisplayState &state, Display display,
                                            std::string_view text);

// The display as read from a board wired so, put back into the editor's layout.
void unwire(DisplayState &state, Display display, const Wiring &wiring);

// The display's lit pattern drawn as text.
std::string displayArt(const DisplayState &state, Display display, ArtStyle style);

// What `quillet-mask convert DISPLAY --c DISPLAY -f FORMAT` writes for the display's mask: a C
// declaration named after the display, in the editor's own wiring.
std::string declarationOf(const DisplayState &state, Display display, OutputFormat format);

} // namespace quillet
