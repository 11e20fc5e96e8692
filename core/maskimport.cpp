// Mask import: every step is a single left-to-right pass, so a pasted megabyte stays instant.
#include "core/maskimport.h"

#include "core/numberchars.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace quillet {

namespace {

// Replaces every occurrence of any of `patterns`, scanning left to right without overlaps.
// Runs between characters that can start a pattern are copied whole.
void replaceAllInto(std::string &out, std::string_view text,
                    std::initializer_list<std::string_view> patterns, std::string_view with)
{
    // A table of first bytes lets the inner scan pass over text that no pattern can start with, at
    // one lookup per byte. Every pattern must be non-empty, since front() of an empty view is
    // undefined.
    std::array<bool, 256> startsPattern{};
    for (std::string_view pattern : patterns)
        startsPattern[static_cast<unsigned char>(pattern.front())] = true;

    // Reserves a quarter extra, since replacing "h" with "&h" and "b" with "&b" lengthens the
    // text.
    out.reserve(out.size() + text.size() + text.size() / 4);
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t candidate = i;
        while (candidate < text.size() && !startsPattern[static_cast<unsigned char>(text[candidate])])
            ++candidate;
        out.append(text.substr(i, candidate - i));
        if (candidate == text.size())
            break;
        i = candidate;
        const std::string_view rest = text.substr(i);
        // Patterns are tried in list order and the first match wins. A start byte with no full
        // match is copied as one character, and the scan resumes right after it. For example,
        // "0x1F" with {"0x", "0X"} and "h" becomes "h1F".
        const auto match = std::find_if(patterns.begin(), patterns.end(),
                                        [rest](std::string_view p) { return rest.starts_with(p); });
        if (match != patterns.end()) {
            out += with;
            i += match->size();
        } else {
            out += text[i++];
        }
    }
}

std::string replaceAll(std::string_view text, std::initializer_list<std::string_view> patterns,
                       std::string_view with)
{
    std::string out;
    replaceAllInto(out, text, patterns, with);
    return out;
}

// Binary markers become "&b", except in a comma-delimited stretch that holds a hex value:
// there every b is a hex digit.
std::string markBinary(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    std::string scratch;
    std::size_t start = 0;
    while (true) {
        // Each comma-delimited stretch is judged on its own. For example, "&hB0,0b101" keeps
        // "&hB0" as it is and turns "0b101" into "&b101".
        const std::size_t comma = text.find(',', start);
        const std::string_view stretch =
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos
                                                               : comma - start);
        // Looking for "&h" works because CleanInputString marks hex before it calls this function.
        if (stretch.find("&h") != std::string_view::npos) {
            out += stretch;
        } else {
            scratch.clear();
            // "0b" is first reduced to "b", so the second pass makes one "&b" from it rather than
            // "0&b". A bare "b" or "B" also becomes a marker.
            replaceAllInto(scratch, stretch, {"0b", "0B"}, "b");
            replaceAllInto(out, scratch, {"b", "B"}, "&b");
        }
        if (comma == std::string_view::npos)
            break;
        // The comma is put back, so the field boundaries that importMatrix later splits on are
        // unchanged.
        out += ',';
        start = comma + 1;
    }
    return out;
}

std::string removeBlanks(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // Only the space character is dropped; tabs and line breaks stay.
    std::copy_if(text.begin(), text.end(), std::back_inserter(out), [](char ch) { return ch != ' '; });
    return out;
}

std::string crlfLineBreaks(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        // A CR LF pair, a lone CR and a lone LF each become one CR LF. For example, "a\r\nb\nc"
        // becomes "a\r\nb\r\nc".
        if (ch == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (ch == '\n') {
            out += "\r\n";
        } else {
            out += ch;
        }
    }
    return out;
}

using numberchars::hexDigitValue;
using numberchars::isDigit;
using numberchars::isSpace;

// Reads digits until the first one outside the radix, so the binary digits "102" read as 2.
// Accumulating in a double makes a very long input reach infinity instead of wrapping.
double readRadixDigits(std::string_view digits, int radix)
{
    double value = 0.0;
    for (char ch : digits) {
        const int digit = hexDigitValue(ch);
        if (digit < 0 || digit >= radix)
            break;
        value = value * radix + digit; // grows to infinity at worst, never undefined
    }
    return value;
}

std::size_t countDigits(std::string_view text, std::size_t from)
{
    std::size_t n = 0;
    while (from + n < text.size() && isDigit(text[from + n]))
        ++n;
    return n;
}

// from_chars leaves the value alone when it is out of range: tell overflow from underflow
// by the decimal magnitude of the first significant digit plus the exponent.
double outOfRangeValue(std::string_view number)
{
    const std::size_t expAt = number.find_first_of("eE");
    const std::string_view mantissa = number.substr(0, expAt);
    const std::size_t pointAt = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, pointAt);
    const std::string_view fraction =
        pointAt == std::string_view::npos ? std::string_view{} : mantissa.substr(pointAt + 1);

    constexpr long long kCap = 1'000'000'000LL; // far beyond any double, far from overflow
    long long magnitude = 0;
    // Magnitude is the number of whole digits from the first non-zero digit, or minus the count of
    // leading zeros in the fraction. "123" gives 3 and "0.005" gives -2. With the exponent added,
    // "1e400" gives 401, which is positive and so infinity, while "1e-400" gives -399, which
    // becomes 0.
    const std::size_t firstWhole = whole.find_first_not_of('0');
    if (firstWhole != std::string_view::npos) {
        magnitude = static_cast<long long>(std::min<std::size_t>(whole.size() - firstWhole, kCap));
    } else {
        const std::size_t firstFraction = fraction.find_first_not_of('0');
        // All-zero digits mean a zero value, whatever the exponent.
        if (firstFraction == std::string_view::npos)
            return 0.0;
        magnitude = -static_cast<long long>(std::min<std::size_t>(firstFraction, kCap));
    }
    if (expAt != std::string_view::npos) {
        std::string_view exp = number.substr(expAt + 1);
        const bool negative = !exp.empty() && exp[0] == '-';
        if (!exp.empty() && (exp[0] == '-' || exp[0] == '+'))
            exp.remove_prefix(1);
        long long exponent = 0;
        for (char ch : exp)
            exponent = std::min(exponent * 10 + (ch - '0'), kCap);
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
}

double readDecimal(std::string_view text)
{
    // Finds the longest prefix that forms a number, so trailing text such as a comma or a line
    // break is never passed to from_chars.
    const std::size_t whole = countDigits(text, 0);
    std::size_t end = whole;
    std::size_t fraction = 0;
    if (end < text.size() && text[end] == '.') {
        fraction = countDigits(text, end + 1);
        // A point counts only next to at least one digit: "5." has end 2, and a lone "." reads as
        // 0 below.
        if (whole > 0 || fraction > 0)
            end += 1 + fraction;
    }
    if (whole == 0 && fraction == 0)
        return 0.0;
    // An "e" counts only when digits follow it, so "5e" and "5e+" both read as 5.
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t expStart = end + 1;
        if (expStart < text.size() && (text[expStart] == '+' || text[expStart] == '-'))
            ++expStart;
        const std::size_t expDigits = countDigits(text, expStart);
        if (expDigits > 0)
            end = expStart + expDigits;
    }
    // Whole numbers of up to fifteen digits are exact in a double, so they are read here;
    // from_chars's general method is slower and pages in its tables and code (every stored mask
    // is read at start-up).
    constexpr std::size_t kExactDigits = 15;
    // end == whole means there is no point and no exponent. Fifteen digits stay below 2^53 and
    // inside int64_t, so the loop cannot overflow.
    if (end == whole && whole <= kExactDigits) {
        std::int64_t exact = 0;
        for (std::size_t i = 0; i < whole; ++i)
            exact = exact * 10 + (text[i] - '0');
        return static_cast<double>(exact);
    }
    const std::string_view number = text.substr(0, end);
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return outOfRangeValue(number);
    // Any other parse error yields 0.
    return result.ec == std::errc() ? value : 0.0;
}

// Greedy from the top weight: 5 in four elements lights bits 2 and 0 (5 - 4 = 1, then 1 - 1 = 0).
// A value at or above 2^size keeps a remainder at every step, so all bits light; a negative value
// lights none.
template <typename Bits> void splitTopDown(std::int64_t value, Bits &bits)
{
    for (int n = static_cast<int>(bits.size()) - 1; n >= 0; --n) {
        const std::int64_t weight = std::int64_t{1} << n;
        // value >= weight is value - weight >= 0 without the overflow at the bottom of the range
        if (value >= weight) {
            bits[n] = kLit;
            value -= weight;
        } else {
            bits[n] = kUnlit;
        }
    }
}

} // namespace

std::string CleanInputString(std::string_view text)
{
    // Order matters here. Hex is marked first so that markBinary can see "&h" and leave its b
    // digits alone. "0x" becomes "h" before the h pass, so "0x1B" ends as "&h1B" and not "0&h1B".
    const std::string hexShort = replaceAll(text, {"0x", "0X"}, "h");
    const std::string hexMarked = replaceAll(hexShort, {"h", "H"}, "&h");
    const std::string binMarked = markBinary(hexMarked);
    return crlfLineBreaks(removeBlanks(binMarked));
}

double readNumber(std::string_view text)
{
    std::size_t i = 0;
    // Leading white space and one sign are skipped. The sign applies to hex and binary values too,
    // so "-&h10" reads as -16.
    while (i < text.size() && isSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    text.remove_prefix(i);

    double value = 0.0;
    // An "&" that is followed by neither h nor b reads as 0.
    if (!text.empty() && text[0] == '&') {
        if (text.size() > 1 && (text[1] == 'h' || text[1] == 'H'))
            value = readRadixDigits(text.substr(2), 16);
        else if (text.size() > 1 && (text[1] == 'b' || text[1] == 'B'))
            value = readRadixDigits(text.substr(2), 2);
    } else {
        value = readDecimal(text);
    }
    return negative ? -value : value;
}

std::int64_t truncateToInt64(double number)
{
    constexpr double kTwoTo63 = 9223372036854775808.0;
    // 2^63 is exact in a double, so this rejects every value that would overflow int64_t, while
    // -2^63 itself still fits. An infinite value from readNumber therefore lights nothing.
    if (std::isnan(number) || number >= kTwoTo63 || number < -kTwoTo63)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(number);
}

std::int64_t maskValue(std::string_view text)
{
    return truncateToInt64(readNumber(CleanInputString(text)));
}

void splitInto(std::int64_t value, D1Bits &d1bm) { splitTopDown(value, d1bm); }

void splitInto(std::int64_t value, D2Bits &d2bm) { splitTopDown(value, d2bm); }

void splitIntoRow(std::int64_t value, MatrixBits &mtbm, int row)
{
    // Column c receives weight 2^(kMatrixSize - 1 - c), so the highest bit lights the leftmost
    // dot.
    std::array<Element, kMatrixSize> bitsByWeight{}; // index n has weight 2^n
    splitTopDown(value, bitsByWeight);
    for (int c = 0; c < kMatrixSize; ++c)
        mtbm[c][row] = bitsByWeight[kMatrixSize - 1 - c];
}

void importD1(std::string_view text, D1Bits &d1bm) { splitInto(maskValue(text), d1bm); }

void importD2(std::string_view text, D2Bits &d2bm) { splitInto(maskValue(text), d2bm); }

bool importMatrix(std::string_view text, MatrixBits &mtbm)
{
    // Commas are counted in the raw text. CleanInputString neither adds nor removes commas, so the
    // eight fields are still there afterwards.
    if (std::count(text.begin(), text.end(), ',') != kMatrixSize - 1)
        return false;
    const std::string clean = CleanInputString(text);
    const std::string_view fields = clean;
    std::size_t start = 0;
    for (int r = 0; r < kMatrixSize; ++r) {
        const std::size_t comma = fields.find(',', start);
        // The last field has no comma after it: with npos the count wraps to a huge number, and
        // substr takes the rest of the text. An empty field reads as 0 and lights no dot in that
        // row.
        const std::string_view field = fields.substr(start, comma - start);
        splitIntoRow(truncateToInt64(readNumber(field)), mtbm, r);
        // After the last field npos + 1 wraps to 0, but the loop ends there, so that value of
        // start is never used.
        start = comma + 1;
    }
    return true;
}

} // namespace quillet
