// Reading a mask strictly, for scripts that must not take a typo for a mask: after the editor's
// normalisation, every value must be wholly one number within the display's range. The editor
// itself reads leniently (maskimport.h) and stays so.
#pragma once

#include "core/displaymodel.h"

#include <optional>
#include <string>
#include <string_view>

namespace quillet {

// Each sets every element of its display and returns nothing when the text is a mask;
// otherwise it leaves the display alone and says what is wrong, quoting the text as given.
// White space around a value is allowed; the matrix takes eight values separated by commas,
// none of them empty.
std::optional<std::string> strictImportD1(std::string_view text, D1Bits &d1bm);
std::optional<std::string> strictImportD2(std::string_view text, D2Bits &d2bm);
std::optional<std::string> strictImportMatrix(std::string_view text, MatrixBits &mtbm);

// A text as a message quotes it: between single quotes, control characters escaped, and cut
// short (at a character boundary) with "..." beyond 40 bytes.
std::string quotedExcerpt(std::string_view text);

} // namespace quillet
