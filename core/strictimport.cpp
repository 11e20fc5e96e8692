// The strict reader accepts exactly the whole numbers that the lenient reader reads the same way
// and that fit the display, so a text it takes lights what the editor would light.
#include "core/strictimport.h"

#include "core/maskimport.h"
#include "core/numberchars.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace quillet {

namespace {

// Excerpts longer than 40 bytes are cut to at most 37 bytes, and "..." marks the cut.
constexpr std::size_t kQuoteLimit = 40;
// The largest values the messages give: 255 for seg7, 32767 for seg14 and 255 for each matrix
// value.
constexpr std::uint32_t kD1Largest = 255;
constexpr std::uint32_t kD2Largest = 32767;
constexpr std::uint32_t kRowLargest = 255;

constexpr char kNumberForms[] =
    "a mask is hex (0x3F or h3F), binary (0b111111 or b111111) or decimal (63)";

std::string_view withoutSpace(std::string_view text)
{
    while (!text.empty() && numberchars::isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && numberchars::isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Empty is kept apart from NotANumber because each caller words an empty value in its own way, and
// describe() has no text for it.
enum class Fault { None, Empty, NotANumber, NotWhollyANumber, OutOfRange };

struct Value {
    Fault fault = Fault::None;
    std::uint32_t number = 0;
    bool hexLetterAfterDecimal = false; // "3F": most likely a hex value without its marker
};

// One normalised value: white space, an optional sign, "&h" and hex digits, "&b" and binary
// digits or decimal digits, white space, and nothing else.
Value readWhole(std::string_view clean, std::uint32_t largest)
{
    std::string_view text = withoutSpace(clean);
    if (text.empty())
        return {Fault::Empty};
    // A sign is accepted, but a negative value passes only when it is zero: "-0" reads as 0, while
    // "-1" is out of range.
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int radix = 10;
    // The radix marker follows the sign, so "-&h0" reads as zero.
    if (text.starts_with("&h")) {
        radix = 16;
        text.remove_prefix(2);
    } else if (text.starts_with("&b")) {
        radix = 2;
        text.remove_prefix(2);
    }
    std::size_t digits = 0;
    std::uint64_t number = 0;
    while (digits < text.size()) {
        const int digit = numberchars::hexDigitValue(text[digits]);
        // Any hex digit character is read, and one beyond the radix ends the digits: "&b12" stops
        // at '2' and is not wholly a number.
        if (digit < 0 || digit >= radix)
            break;
        // Held just above the largest value, so no text of digits can overflow it.
        number = std::min<std::uint64_t>(number * radix + digit, std::uint64_t{largest} + 1);
        // Because of the clamp, "99999" against a largest of 255 ends at 256 and is reported out
        // of range, not wrapped round.
        ++digits;
    }
    // "&h" alone, or text that begins with a letter that is not a digit, has no digits at all.
    if (digits == 0)
        return {Fault::NotANumber};
    // For "3F" in decimal, reading stops at 'F', whose value is 15 (10 or more), so the hint about
    // hex markers is added; "3g" stops without the hint.
    if (digits < text.size())
        return {Fault::NotWhollyANumber, 0,
                radix == 10 && numberchars::hexDigitValue(text[digits]) >= 10};
    if (number > largest || (negative && number != 0))
        return {Fault::OutOfRange};
    return {Fault::None, static_cast<std::uint32_t>(number)};
}

// What is wrong with one value, after `subject` (the value quoted, with where it stands).
std::string describe(const Value &value, const std::string &subject, std::string_view range)
{
    // Empty and None add nothing to the subject; strictDigit and strictImportMatrix handle Empty
    // before they call this.
    switch (value.fault) {
    case Fault::NotANumber:
        return subject + " is not a number: " + kNumberForms;
    case Fault::NotWhollyANumber:
        return subject + " is not wholly a number" +
               (value.hexLetterAfterDecimal ? " (a hex value needs 0x or h, as in 0x3F)" : "");
    case Fault::OutOfRange:
        return subject + " is out of range: " + std::string(range);
    case Fault::Empty:
    case Fault::None:
        break;
    }
    return subject;
}

// `bits` is written only after the value has read without fault, so on any message the caller's
// mask is left as it was.
template <typename Bits>
std::optional<std::string> strictDigit(std::string_view text, Bits &bits, std::uint32_t largest,
                                       std::string_view range)
{
    const Value value = readWhole(CleanInputString(text), largest);
    // Quotes the raw text rather than its trimmed form, which would be empty, so a value of spaces
    // alone still shows what was given.
    if (value.fault == Fault::Empty)
        return "the mask " + quotedExcerpt(text) + " holds no number: " + std::string(range);
    if (value.fault != Fault::None)
        return describe(value, quotedExcerpt(withoutSpace(text)), range);
    splitInto(value.number, bits);
    return std::nullopt;
}

} // namespace

// Control characters are shown escaped, as \n, \r and \t or as \xHH (byte 0x1B is shown as
// "\x1B"), so the quote stays on one line.
std::string quotedExcerpt(std::string_view text)
{
    bool cut = false;
    if (text.size() > kQuoteLimit) {
        std::size_t keep = kQuoteLimit - 3;
        // Steps back over UTF-8 continuation bytes (10xxxxxx) so the cut never falls inside a
        // character.
        while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80)
            --keep; // not inside a UTF-8 character
        text = text.substr(0, keep);
        cut = true;
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "'";
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\n')
            out += "\\n";
        else if (ch == '\r')
            out += "\\r";
        else if (ch == '\t')
            out += "\\t";
        else if (byte < 0x20 || byte == 0x7F)
            out += {'\\', 'x', kHex[byte >> 4], kHex[byte & 0xF]};
        else
            out += ch;
    }
    return out + (cut ? "...'" : "'");
}

std::optional<std::string> strictImportD1(std::string_view text, D1Bits &d1bm)
{
    return strictDigit(text, d1bm, kD1Largest, "seg7 takes one number from 0 to 255");
}

std::optional<std::string> strictImportD2(std::string_view text, D2Bits &d2bm)
{
    return strictDigit(text, d2bm, kD2Largest, "seg14 takes one number from 0 to 32767");
}

std::optional<std::string> strictImportMatrix(std::string_view text, MatrixBits &mtbm)
{
    // The commas are counted first, so a wrong count is reported as a wrong number of values:
    // "1,2,3" gives "not 3".
    const auto commas = std::count(text.begin(), text.end(), ',');
    if (commas != kMatrixSize - 1)
        return "the matrix takes 8 values separated by commas, not " + std::to_string(commas + 1) +
               ": " + quotedExcerpt(withoutSpace(text));
    // All the rows are read before any is stored, so an error in, for instance, the fifth value
    // leaves `mtbm` unchanged.
    std::array<std::uint32_t, kMatrixSize> rows{};
    std::size_t start = 0;
    for (int r = 0; r < kMatrixSize; ++r) {
        const std::size_t comma = text.find(',', start);
        const std::string_view field = text.substr(start, comma - start); // npos: to the end
        // The comma count checked above ensures the first seven searches each find a comma; after
        // the last field, `start` is no longer used.
        start = comma + 1;
        const Value value = readWhole(CleanInputString(field), kRowLargest);
        const std::string where = "matrix value " + std::to_string(r + 1) + " of 8";
        // An empty field quotes the whole text, since the field itself would show nothing:
        // "1,,3,4,5,6,7,8" names value 2 of 8.
        if (value.fault == Fault::Empty)
            return where + " is empty in " + quotedExcerpt(withoutSpace(text));
        if (value.fault != Fault::None)
            return describe(value, where + ", " + quotedExcerpt(withoutSpace(field)) + ",",
                            "each matrix value is 0 to 255");
        rows[r] = value.number;
    }
    for (int r = 0; r < kMatrixSize; ++r)
        splitIntoRow(rows[r], mtbm, r);
    return std::nullopt;
}

} // namespace quillet
