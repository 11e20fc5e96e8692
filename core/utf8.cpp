// A small strict UTF-8 codec: every byte sequence either decodes exactly or is reported.
#include "core/utf8.h"

#include <cstdint>
#include <cstdio>

namespace quillet {

namespace {

bool isContinuation(unsigned char byte)
{
    // Continuation bytes have 10 as their top two bits.
    return (byte & 0xC0) == 0x80;
}

} // namespace

Utf8Decoded decodeUtf8(std::string_view bytes)
{
    Utf8Decoded result;
    // Each character takes at least one byte, so this many is always enough.
    result.characters.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        char32_t value = 0;
        // The least value a sequence of this length may carry; anything smaller is an overlong
        // form, such as C0 80 for zero.
        char32_t smallest = 0;
        if (lead < 0x80) {
            length = 1;
            value = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            value = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            value = lead & 0x07;
            smallest = 0x10000;
        } else {
            result.badByte = i;
            return result;
        }
        // A sequence cut short by the end is reported at its lead byte, not at the missing one.
        if (bytes.size() - i < length) {
            result.badByte = i;
            return result;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if (!isContinuation(next)) {
                result.badByte = i;
                return result;
            }
            // Each continuation adds six bits: E2 82 AC gives 2, then 0x82, then 0x20AC.
            value = (value << 6) | (next & 0x3F);
        }
        const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
        // Leads F4 to F7 can carry values above U+10FFFF, hence the upper check.
        if (value < smallest || surrogate || value > 0x10FFFF) {
            result.badByte = i;
            return result;
        }
        // On a failure, characters keeps what was decoded before the bad byte.
        result.characters += value;
        i += length;
    }
    return result;
}

std::string encodeUtf8(char32_t ch)
{
    std::string out;
    if (ch < 0x80) {
        out += static_cast<char>(ch);
    } else if (ch < 0x800) {
        out += static_cast<char>(0xC0 | (ch >> 6));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else if (ch < 0x10000) {
        out += static_cast<char>(0xE0 | (ch >> 12));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (ch >> 18));
        out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (ch & 0x3F));
    }
    return out;
}

std::string describeCharacter(char32_t ch)
{
    const bool printableAscii = ch >= 0x20 && ch < 0x7F;
    if (printableAscii)
        return '"' + std::string(1, static_cast<char>(ch)) + '"';
    char code[16];
    // At least four hex digits; sixteen bytes hold any 32-bit value.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(ch));
    // Control characters and the C1 range would move the cursor or vanish: the code alone.
    const bool control = ch < 0x20 || (ch >= 0x7F && ch < 0xA0);
    // U+00E9 gives the character in quotes followed by (U+00E9); U+0085 gives only U+0085.
    return control ? std::string(code) : '"' + encodeUtf8(ch) + "\" (" + code + ')';
}

} // namespace quillet
