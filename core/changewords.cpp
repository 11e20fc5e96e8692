// The words of an action's news: a digit's mask, the matrix rows that changed, the new format.
#include "core/changewords.h"

#include "core/displayops.h"
#include "core/wordlist.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace quillet {

namespace {

// Beyond this many different row values a listener gets the count, not the values.
constexpr std::size_t kMostRowValuesSaid = 3;
// Rows in a run this long or longer are said as a range: "1 to 8".
constexpr std::size_t kShortestRange = 3;

// Indexed by the numeric value of OutputFormat, so the order of these words must follow the
// enumerators' order.
constexpr std::array<std::string_view, kOutputFormatCount> kFormatWords{"binary", "hexadecimal",
                                                                        "decimal"};

std::string labelOf(Display display)
{
    return std::string(factsOf(display).label);
}

bool isNamed(std::span<const Display> named, Display display)
{
    return std::find(named.begin(), named.end(), display) != named.end();
}

// Rows counted from 1 for a listener: "1", "1 and 2", "1, 2 and 5", "1 to 4 and 6".
std::string rowList(const std::vector<int> &rows)
{
    // Expects the rows in ascending order; matrixClause collects them that way.
    std::vector<std::string> parts;
    for (std::size_t first = 0; first < rows.size();) {
        std::size_t last = first;
        while (last + 1 < rows.size() && rows[last + 1] == rows[last] + 1)
            ++last;
        // Only runs of three or more become ranges: rows 0, 1, 2, 3, 5 give "1 to 4" and "6",
        // while 0 and 1 stay "1" and "2".
        if (last - first + 1 >= kShortestRange) {
            parts.push_back(std::to_string(rows[first] + 1) + " to " +
                            std::to_string(rows[last] + 1));
            first = last + 1;
        } else {
            parts.push_back(std::to_string(rows[first] + 1));
            ++first;
        }
    }
    return listedWords(parts);
}

std::string digitClause(const DisplayState &before, const DisplayState &after, Display display,
                        bool named, OutputFormat format)
{
    // A display the caller named is always reported, even when unchanged; any other one only when
    // its mask values differ.
    if (!named && maskValues(before, display) == maskValues(after, display))
        return {};
    return maskWords(after, display, format);
}

std::string matrixClause(const DisplayState &before, const DisplayState &after, bool named,
                         OutputFormat format)
{
    // Both lists are the matrix's values, so they have the same length and old can be indexed by
    // now's rows.
    const std::vector<std::uint32_t> old = maskValues(before, Display::Matrix);
    const std::vector<std::uint32_t> now = maskValues(after, Display::Matrix);
    std::vector<int> changed;
    for (std::size_t row = 0; row < now.size(); ++row)
        if (old[row] != now[row])
            changed.push_back(static_cast<int>(row));
    const std::string label = labelOf(Display::Matrix);
    if (changed.empty())
        return named ? label + " unchanged" : std::string();

    const auto valueOf = [&](int row) {
        return maskValueText(now[row], factsOf(Display::Matrix).valueBits, format);
    };
    const bool oneValue = std::all_of(changed.begin(), changed.end(),
                                      [&](int row) { return now[row] == now[changed.front()]; });
    // When every changed row took the same value, the rows are listed once with that value, for
    // instance rows 2, 3 and 4 as "rows 2 to 4" and the value.
    if (oneValue)
        return label + (changed.size() == 1 ? " row " : " rows ") + rowList(changed) + " " +
               valueOf(changed.front());
    // With differing values, more than three changed rows are reported only as a count; up to
    // three are each given with their value.
    if (changed.size() > kMostRowValuesSaid)
        return label + " changed, " + std::to_string(changed.size()) + " rows";
    std::string clause = label;
    for (std::size_t i = 0; i < changed.size(); ++i)
        clause += (i == 0 ? " row " : ", row ") + std::to_string(changed[i] + 1) + " " +
                  valueOf(changed[i]);
    return clause;
}

} // namespace

std::string maskWords(const DisplayState &state, Display display, OutputFormat format)
{
    return labelOf(display) + " mask " + maskText(state, display, format);
}

std::string changeWords(const DisplayState &before, const DisplayState &after,
                        std::span<const Display> named, OutputFormat format)
{
    std::string words;
    // Clauses follow kDisplays' order and are joined with "; "; any display that is not a digit
    // goes through the matrix clause.
    for (const Display display : kDisplays) {
        const bool isNamedHere = isNamed(named, display);
        const std::string clause = isDigit(display)
                                       ? digitClause(before, after, display, isNamedHere, format)
                                       : matrixClause(before, after, isNamedHere, format);
        if (clause.empty())
            continue;
        if (!words.empty())
            words += "; ";
        words += clause;
    }
    return words;
}

// The format's word comes from kFormatWords, so an OutputFormat beyond its entries would read past
// the array.
std::string formatWords(OutputFormat format)
{
    return "Masks now in " + std::string(kFormatWords[static_cast<std::size_t>(format)]);
}

} // namespace quillet
