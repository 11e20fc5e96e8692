// Mask text: fixed widths and lower-case prefixes, so firmware code can paste it as is.
#include "core/maskformat.h"

#include <charconv>
#include <cmath>

namespace quillet {

namespace {

// Binary and hex digit counts come from each display's value width, so a change to that width
// changes the fixed width of every field written for that display.
constexpr int kD1Width = factsOf(Display::Seg7).valueBits;
constexpr int kD2Width = factsOf(Display::Seg14).valueBits; // 15 segments in a 16-bit value
constexpr int kRowWidth = factsOf(Display::Matrix).valueBits;

// Appends rather than returns, so matrixText can build all its rows in one string. Bin and Hex are
// zero-padded to the full width; Dec has no padding.
void appendNumber(std::string &out, std::uint32_t value, int bitWidth, OutputFormat format)
{
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    switch (format) {
    case OutputFormat::Bin:
        out += "0b";
        for (int bit = bitWidth - 1; bit >= 0; --bit)
            out += ((value >> bit) & 1u) ? '1' : '0';
        return;
    case OutputFormat::Hex:
        out += "0x";
        // Starts at the top nibble: with a width of 8, the value 0xA5 gives shifts 4 and 0, and so
        // the text "0xA5".
        for (int shift = bitWidth - 4; shift >= 0; shift -= 4)
            out += kHexDigits[(value >> shift) & 0xFu];
        return;
    case OutputFormat::Dec: {
        // Sixteen characters hold the ten decimal digits of any 32-bit unsigned value, so to_chars
        // has room for every input.
        char buffer[16];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        out.append(buffer, result.ptr);
        return;
    }
    }
}

} // namespace

std::string maskValueText(std::uint32_t value, int bitWidth, OutputFormat format)
{
    std::string out;
    appendNumber(out, value, bitWidth, format);
    return out;
}

std::string d1Text(const D1Bits &d1bm, OutputFormat format)
{
    return maskValueText(d1Mask(d1bm), kD1Width, format);
}

std::string d2Text(const D2Bits &d2bm, OutputFormat format)
{
    return maskValueText(d2Mask(d2bm), kD2Width, format);
}

std::string matrixText(const MatrixBits &mtbm, OutputFormat format)
{
    std::string out;
    // This only sizes the buffer ahead of time; a longer result simply grows the string.
    out.reserve(kMatrixSize * 12);
    for (int r = 0; r < kMatrixSize; ++r) {
        if (r > 0)
            out += ", ";
        // Rows are joined by ", " with nothing after the last one.
        appendNumber(out, matrixRowValue(mtbm, r), kRowWidth, format);
    }
    return out;
}

std::string_view outputFormatName(OutputFormat format)
{
    switch (format) {
    case OutputFormat::Bin:
        return "bin";
    case OutputFormat::Hex:
        return "hex";
    case OutputFormat::Dec:
        return "dec";
    }
    // Reached only for a value outside the three enumerators that has been cast into the enum.
    return {};
}

OutputFormat outputFormatFromStored(double stored)
{
    // These checks come before the cast, because converting NaN, infinity or an out-of-range
    // double to int is undefined.
    if (!std::isfinite(stored) || stored < 0 || stored >= kOutputFormatCount)
        return OutputFormat::Bin;
    return static_cast<OutputFormat>(static_cast<int>(stored)); // 1.9 selects Hex
}

} // namespace quillet
