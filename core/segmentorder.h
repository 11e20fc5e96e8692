// Bit orders: which of the editor's elements each bit of a board's value carries, and the lists
// of segment names that spell a digit's order ("dp,a,b,c,d,e,f,g"), read by one reader for
// quillet-mask's --segments and, at compile time, for the table of named wirings.
#pragma once

#include "core/asciicase.h"
#include "core/displaymodel.h"
#include "core/segments.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillet {

// From the board's most significant bit down, the editor's element that each bit carries: a
// segment index (bit k of the editor's mask) on the digits, a column (0 = left) on the matrix.
template <std::size_t N> using BitOrder = std::array<std::uint8_t, N>;
using Seg7Order = BitOrder<kD1Segments>;
using Seg14Order = BitOrder<kD2Segments>;
using ColumnOrder = BitOrder<kMatrixSize>;

// The segments' names in the editor's bit order: the name of element k is at index k.
inline constexpr std::array<std::string_view, kD1Segments> kSeg7Names =
    segmentNamesOf(kSeg7Segments);
inline constexpr std::array<std::string_view, kD2Segments> kSeg14Names =
    segmentNamesOf(kSeg14Segments);

namespace detail {

template <std::size_t N> constexpr BitOrder<N> descending()
{
    BitOrder<N> order{};
    for (std::size_t i = 0; i < N; ++i)
        order[i] = static_cast<std::uint8_t>(N - 1 - i);
    return order;
}

constexpr std::string_view withoutBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

} // namespace detail

// The editor's own orders: DP down to A, N down to A, and the left column as bit 7.
inline constexpr Seg7Order kEditorSeg7Order = detail::descending<kD1Segments>();
inline constexpr Seg14Order kEditorSeg14Order = detail::descending<kD2Segments>();
inline constexpr ColumnOrder kEditorColumnOrder{0, 1, 2, 3, 4, 5, 6, 7};

// What is wrong with a list of segment names, if anything.
struct SegmentListProblem {
    enum class Kind { None, Unknown, Repeated, Missing };
    Kind kind = Kind::None;
    std::string_view name;   // the unknown or repeated name as written
    std::uint32_t named = 0; // bit k set: element k was named
};

// Reads a comma-separated list that names each element once, from the most significant bit
// down, into `order`. Letter case and blanks around a name do not matter.
template <std::size_t N>
constexpr SegmentListProblem readSegmentList(std::string_view list,
                                             const std::array<std::string_view, N> &names,
                                             BitOrder<N> &order)
{
    using Kind = SegmentListProblem::Kind;
    std::uint32_t named = 0;
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = list.find(',', start);
        const std::string_view name = detail::withoutBlanks(
            list.substr(start, comma == std::string_view::npos ? comma : comma - start));
        std::size_t element = N;
        for (std::size_t k = 0; k < N; ++k) {
            if (equalsIgnoringAsciiCase(name, names[k]))
                element = k;
        }
        if (element == N)
            return {Kind::Unknown, name, named};
        if (named & (1u << element))
            return {Kind::Repeated, name, named};
        named |= 1u << element;
        order[count++] = static_cast<std::uint8_t>(element); // at most N: no name comes twice
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    if (count < N)
        return {Kind::Missing, {}, named};
    return {};
}

namespace detail {

template <std::size_t N>
consteval BitOrder<N> checkedOrder(std::string_view list,
                                   const std::array<std::string_view, N> &names)
{
    BitOrder<N> order{};
    if (readSegmentList(list, names, order).kind != SegmentListProblem::Kind::None)
        throw "not a list of every segment, each once"; // stops the compiler
    return order;
}

} // namespace detail

// A list written into the program, checked by the compiler.
consteval Seg7Order seg7Order(std::string_view list)
{
    return detail::checkedOrder(list, kSeg7Names);
}
consteval Seg14Order seg14Order(std::string_view list)
{
    return detail::checkedOrder(list, kSeg14Names);
}

// Reads a list given by a user into `order`; on a fault leaves `order` alone and says what is
// wrong: an unknown or repeated name, or the names missing.
std::optional<std::string> readSeg7Order(std::string_view list, Seg7Order &order);
std::optional<std::string> readSeg14Order(std::string_view list, Seg14Order &order);

// Orders written as the lists above, with blanks between the names: "dp a b c d e f g"; the
// matrix's columns as "x0 x1 ... x7".
std::string segmentNames(const Seg7Order &order);
std::string segmentNames(const Seg14Order &order);
std::string columnNames(const ColumnOrder &order);

} // namespace quillet
