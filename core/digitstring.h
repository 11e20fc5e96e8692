// Text on boards of several digits: how many digits the board has, which end the text keeps to,
// the order the board takes its digits in, and the colon as the board wires it.
#pragma once

#include "core/display.h"
#include "core/namedwiring.h"
#include "core/wiring.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quillet {

// Which end of the board the text keeps to; the unlit digits fill the other.
enum class Alignment { Right, Left };

inline constexpr int kMostDigits = 256;

// The order a board takes its digits in: the board's value i shows the digit at positions[i],
// counted from the left from 0; or, reversed, the rightmost digit first.
struct DigitOrder {
    bool reverse = false;
    std::vector<int> positions;

    friend bool operator==(const DigitOrder &, const DigitOrder &) = default;
};

// "reverse", or positions separated by commas ("2,1,0,5,4,3"), each of 0 to N-1 once for a list
// of N. Otherwise what is wrong: the positions repeated, missing or beyond the list.
std::variant<DigitOrder, std::string> readDigitOrder(std::string_view text);

struct DigitBoard {
    std::optional<int> digits; // exactly this many digits; by default one per digit of the text
    Alignment alignment = Alignment::Right;
    std::optional<DigitOrder> order;
    const NamedWiring *wiring = nullptr; // the named wiring, which tells where the colon is
};

// The board's values that spell `text` on `digit` digits wired so: a glyph per character, a "."
// lighting the point of the digit before it when that is dark, and on seg7, which has no glyph
// for it, a ":" lighting the board's colon. The digits come aligned and in the board's order,
// the colon's own value (OwnSlot) at its place among them. Otherwise the reason, as a message.
std::variant<std::vector<std::uint32_t>, std::string> digitBoardValues(Display digit,
                                                                       std::u32string_view text,
                                                                       const DigitBoard &board,
                                                                       const Wiring &wiring);

} // namespace quillet
