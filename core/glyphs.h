// Character tables for the two digits, and the rule that turns a text into one mask per digit.
#pragma once

#include "core/display.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace quillet {

// The mask of a character in the editor's bit layout, or nothing when the digit's table has no
// glyph for it (the matrix has no table). Seg7: 0-9, A-Z and a-z, space, "-", "_", "=", "." and the degree sign. Seg14: all of
// printable ASCII and the degree sign.
std::optional<std::uint32_t> glyphMask(Display digit, char32_t character);

// The decimal point's bit: 7 on seg7, 14 on seg14 (0 on the matrix).
std::uint32_t decimalPointMask(Display digit);

struct UnknownCharacter {
    char32_t character;
    std::size_t position; // counted in characters, the first is 1

    friend bool operator==(const UnknownCharacter &, const UnknownCharacter &) = default;
};

struct TextMasks {
    std::vector<std::uint32_t> masks;        // one per digit; empty when `unknown` is set
    std::optional<UnknownCharacter> unknown; // the first character without a glyph
};

// One mask per character, except that a "." right after a character whose decimal point is
// still dark lights that point instead of taking a digit of its own.
TextMasks textMasks(Display digit, std::u32string_view text);

} // namespace quillet
