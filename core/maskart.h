// The lit pattern of a display drawn as lines of text, lit and dark told apart by shape alone.
#pragma once

#include "core/displaymodel.h"

#include <string>

namespace quillet {

// Unicode box and block characters, or plain ASCII for terminals that cannot show them.
enum class ArtStyle { Unicode, Ascii };

// Each ends with a line break; no line has trailing blanks.
std::string seg7Art(const D1Bits &d1bm, ArtStyle style);       // 7 lines
std::string seg14Art(const D2Bits &d2bm, ArtStyle style);      // 7 lines
std::string matrixArt(const MatrixBits &mtbm, ArtStyle style); // 8 lines of 8 cells

} // namespace quillet
