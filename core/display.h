// Which display: the one type every part of the program names a display by, and what each part
// needs to know of it.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace quillet {

// The editor's three displays: seg7 is its digit 1 (D1), seg14 its digit 2 (D2).
enum class Display { Seg7, Seg14, Matrix };

inline constexpr std::array kDisplays{Display::Seg7, Display::Seg14, Display::Matrix};

struct DisplayFacts {
    Display display;
    std::string_view name;       // "seg7": quillet-mask's DISPLAY and a C declaration's name
    std::string_view shortName;  // "d1": the editor's own name, which quillet-mask also takes
    std::string_view label;      // "Digit 1": the status line's word for it
    std::string_view spokenName; // what a screen reader calls the display as a whole
    int elements;                // its segments or dots
    int valueBits;               // the width of one value as written (seg14: 15 bits in 16)
    int values;                  // the values of one mask: 1, or the matrix's 8 rows
};

inline constexpr std::array<DisplayFacts, kDisplays.size()> kDisplayFacts{{
    {Display::Seg7, "seg7", "d1", "Digit 1", "Digit 1, seven segments and point", 8, 8, 1},
    {Display::Seg14, "seg14", "d2", "Digit 2", "Digit 2, fourteen segments and point", 15, 16, 1},
    {Display::Matrix, "matrix", "mt", "Matrix", "Matrix, 8 by 8", 64, 8, 8},
}};

constexpr std::size_t indexOf(Display display) { return static_cast<std::size_t>(display); }

constexpr const DisplayFacts &factsOf(Display display) { return kDisplayFacts[indexOf(display)]; }

constexpr std::string_view displayName(Display display) { return factsOf(display).name; }

constexpr bool isDigit(Display display) { return display != Display::Matrix; }

// The display a user named: "seg7", "seg14", "matrix" or "d1", "d2", "mt", letter case aside.
std::optional<Display> displayNamed(std::string_view name);

} // namespace quillet
