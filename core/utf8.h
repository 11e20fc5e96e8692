// UTF-8 to characters and back, for text given on the command line.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillet {

struct Utf8Decoded {
    std::u32string characters;
    std::optional<std::size_t> badByte; // offset of the first byte that is no valid UTF-8
};

// Strict: overlong forms, surrogates and values above U+10FFFF are invalid.
Utf8Decoded decodeUtf8(std::string_view bytes);

std::string encodeUtf8(char32_t character);

// The character for a message: printable ASCII in quotes, anything else as U+XXXX (with the
// character itself in quotes before it when it is printable).
std::string describeCharacter(char32_t character);

} // namespace quillet
