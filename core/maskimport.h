// Reading mask text back into display state: normaliser, number reader, bit split.
#pragma once

#include "core/displaymodel.h"

#include <string>
#include <string_view>

namespace quillet {

// Turns the hex markers "0x"/"h" into "&h" and the binary markers "0b"/"b" into "&b"
// (either letter case), drops blanks and makes every line break CR LF.
std::string CleanInputString(std::string_view text);

// Reads the number at the start of a normalised text: "&h" hex, "&b" binary or decimal
// (with an optional fraction and exponent), after optional white space and sign.
// Stops at the first character that cannot continue the number; 0 when there is none.
double readNumber(std::string_view text);

// Truncates toward zero; NaN and anything outside the signed 64-bit range become the
// most negative value, which lights nothing.
std::int64_t truncateToInt64(double number);

// The signed 64-bit value that a mask text stands for.
std::int64_t maskValue(std::string_view text);

// Writes the elements from the top bit down, saturating: above the range lights all,
// below zero lights nothing.
void splitInto(std::int64_t value, D1Bits &d1bm);
void splitInto(std::int64_t value, D2Bits &d2bm);
void splitIntoRow(std::int64_t value, MatrixBits &mtbm, int row);

void importD1(std::string_view text, D1Bits &d1bm);
void importD2(std::string_view text, D2Bits &d2bm);

inline constexpr char kMatrixImportError[] =
    "ERROR - expecting an array of 8 values (separated by commas)";

// Accepts only a text with exactly seven commas (eight fields, empty ones included);
// returns false and leaves `mtbm` untouched otherwise.
bool importMatrix(std::string_view text, MatrixBits &mtbm);

} // namespace quillet
