// The segments of the two digits, one table per digit: every part of the program that names,
// draws, hits, spells or wires a segment reads it here.
#pragma once

#include "core/display.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace quillet {

// How a segment is drawn: a bar across or down, a diagonal leaning like "\" or "/", or a point.
enum class Stroke { Across, Down, Backslash, Slash, Point };

// How long and thick a bar is: a whole side of the digit, half of the middle (G1 and G2), or one
// of the thinner bars inside a fourteen-segment digit (J, M and the diagonals).
enum class Bar { Whole, Half, Inner };

struct Segment {
    std::string_view letter;     // "A" ... "G1" ... "DP", as the digit's drawings label it
    std::string_view name;       // "a" ... "g1" ... "dp", as a list of segments names it
    int bit;                     // its element of the display state and its bit of the mask
    std::string_view spokenName; // what a screen reader calls it
    Stroke stroke;
    Bar bar;
    char art; // the character that marks it in the digit's text-art picture
};

// Element k, bit k of the mask, is row k.
inline constexpr std::array<Segment, 8> kSeg7Segments{{
    {"A", "a", 0, "Segment A, top", Stroke::Across, Bar::Whole, 'A'},
    {"B", "b", 1, "Segment B, upper right", Stroke::Down, Bar::Whole, 'B'},
    {"C", "c", 2, "Segment C, lower right", Stroke::Down, Bar::Whole, 'C'},
    {"D", "d", 3, "Segment D, bottom", Stroke::Across, Bar::Whole, 'D'},
    {"E", "e", 4, "Segment E, lower left", Stroke::Down, Bar::Whole, 'E'},
    {"F", "f", 5, "Segment F, upper left", Stroke::Down, Bar::Whole, 'F'},
    {"G", "g", 6, "Segment G, middle", Stroke::Across, Bar::Whole, 'G'},
    {"DP", "dp", 7, "Decimal point", Stroke::Point, Bar::Whole, '.'},
}};

// The six outer bars are the seven-segment digit's. H runs from the top left corner to the
// centre, K from the top right; L from the centre to the bottom left, N to the bottom right.
inline constexpr std::array<Segment, 15> kSeg14Segments{{
    {"A", "a", 0, "Segment A, top", Stroke::Across, Bar::Whole, 'A'},
    {"B", "b", 1, "Segment B, upper right", Stroke::Down, Bar::Whole, 'B'},
    {"C", "c", 2, "Segment C, lower right", Stroke::Down, Bar::Whole, 'C'},
    {"D", "d", 3, "Segment D, bottom", Stroke::Across, Bar::Whole, 'D'},
    {"E", "e", 4, "Segment E, lower left", Stroke::Down, Bar::Whole, 'E'},
    {"F", "f", 5, "Segment F, upper left", Stroke::Down, Bar::Whole, 'F'},
    {"G1", "g1", 6, "Segment G1, middle left", Stroke::Across, Bar::Half, 'g'},
    {"G2", "g2", 7, "Segment G2, middle right", Stroke::Across, Bar::Half, 'G'},
    {"H", "h", 8, "Segment H, upper left diagonal", Stroke::Backslash, Bar::Inner, 'H'},
    {"J", "j", 9, "Segment J, upper middle", Stroke::Down, Bar::Inner, 'J'},
    {"K", "k", 10, "Segment K, upper right diagonal", Stroke::Slash, Bar::Inner, 'K'},
    {"L", "l", 11, "Segment L, lower left diagonal", Stroke::Slash, Bar::Inner, 'L'},
    {"M", "m", 12, "Segment M, lower middle", Stroke::Down, Bar::Inner, 'M'},
    {"N", "n", 13, "Segment N, lower right diagonal", Stroke::Backslash, Bar::Inner, 'N'},
    {"DP", "dp", 14, "Decimal point", Stroke::Point, Bar::Whole, '.'},
}};

// A digit's table; empty for the matrix, whose elements are dots.
constexpr std::span<const Segment> segmentsOf(Display display)
{
    switch (display) {
    case Display::Seg7:
        return kSeg7Segments;
    case Display::Seg14:
        return kSeg14Segments;
    case Display::Matrix:
        break;
    }
    return {};
}

// The segment of a digit with that letter, for code written with the segments' letters; a
// letter the digit lacks stops the compiler.
consteval const Segment &segmentLettered(Display digit, std::string_view letter)
{
    for (const Segment &segment : segmentsOf(digit)) {
        if (segment.letter == letter)
            return segment;
    }
    throw "no segment of that letter"; // stops the compiler
}

// Its mask bit, as a mask.
consteval std::uint32_t segmentBit(Display digit, std::string_view letter)
{
    return 1u << segmentLettered(digit, letter).bit;
}

// The segments' names for a list of segments, in the editor's bit order: the name of element k
// at index k.
template <std::size_t N>
constexpr std::array<std::string_view, N> segmentNamesOf(const std::array<Segment, N> &segments)
{
    std::array<std::string_view, N> names{};
    for (std::size_t k = 0; k < N; ++k)
        names[k] = segments[k].name;
    return names;
}

} // namespace quillet
