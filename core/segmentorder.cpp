// Bit orders read from a user's list of segment names, and written back as names.
#include "core/segmentorder.h"

#include "core/wordlist.h"

#include <vector>

namespace quillet {

namespace {

template <std::size_t N> std::string allNames(const std::array<std::string_view, N> &names)
{
    // The names joined by single blanks in element order, as the error messages list them.
    std::string out;
    for (std::string_view name : names) {
        if (!out.empty())
            out += ' ';
        out += name;
    }
    return out;
}

// "g", "g and dp", "f, g and dp"
template <std::size_t N>
std::string missingNames(const std::array<std::string_view, N> &names, std::uint32_t named)
{
    std::vector<std::string_view> missing;
    for (std::size_t k = 0; k < N; ++k) {
        // Element k is missing when bit k of `named` is clear. The missing names keep element
        // order.
        if (!(named & (1u << k)))
            missing.push_back(names[k]);
    }
    return listedWords(missing);
}

template <std::size_t N>
std::optional<std::string> readOrder(std::string_view list, Display digit,
                                     const std::array<std::string_view, N> &names,
                                     BitOrder<N> &order)
{
    using Kind = SegmentListProblem::Kind;
    // The list is read into a local order, so the caller's order changes only when the whole list
    // is right.
    BitOrder<N> read{};
    const SegmentListProblem problem = readSegmentList(list, names, read);
    const std::string display(displayName(digit));
    // Built up in place: GCC 12 at -O3 warns falsely (-Wrestrict) about "'" + std::string(...).
    std::string quotedName = "'";
    quotedName += problem.name;
    quotedName += '\'';
    switch (problem.kind) {
    case Kind::None:
        order = read;
        return std::nullopt;
    // The list "a,b,x" for the seven-segment digit stops at "x", giving: unknown segment 'x',
    // followed by the display's name and "has a b c d e f g dp".
    case Kind::Unknown:
        return "unknown segment " + quotedName + " (" + display + " has " + allNames(names) + ")";
    case Kind::Repeated:
        return "segment " + quotedName + " is named twice (" + display + " takes each of " +
               allNames(names) + " once)";
    case Kind::Missing:
        return "missing " + missingNames(names, problem.named) + " (" + display +
               " takes each of " + allNames(names) + " once)";
    }
    // Reached only when the kind holds none of the four enumerators; no message is returned then.
    return std::nullopt;
}

template <std::size_t N>
std::string namesInOrder(const BitOrder<N> &order, const std::array<std::string_view, N> &names)
{
    std::string out;
    // Each element index picks its name, from the most significant bit down. kEditorSeg7Order, 7
    // down to 0, is written as "dp g f e d c b a".
    for (std::uint8_t element : order) {
        if (!out.empty())
            out += ' ';
        out += names[element];
    }
    return out;
}

} // namespace

std::optional<std::string> readSeg7Order(std::string_view list, Seg7Order &order)
{
    return readOrder(list, Display::Seg7, kSeg7Names, order);
}

std::optional<std::string> readSeg14Order(std::string_view list, Seg14Order &order)
{
    return readOrder(list, Display::Seg14, kSeg14Names, order);
}

std::string segmentNames(const Seg7Order &order)
{
    return namesInOrder(order, kSeg7Names);
}

std::string segmentNames(const Seg14Order &order)
{
    return namesInOrder(order, kSeg14Names);
}

std::string columnNames(const ColumnOrder &order)
{
    std::string out;
    for (std::uint8_t column : order) {
        if (!out.empty())
            out += ' ';
        out += 'x';
        // Each column is written as one character, '0' plus its index, after the 'x'.
        out += static_cast<char>('0' + column);
    }
    return out;
}

} // namespace quillet
