// The wirings people name by their driver chip, in one table: quillet-mask's --wiring and its
// help, and the editor's copy menu, all read it. The orders come from the chips' widely used
// public libraries (LedControl and MD_MAX72XX, avishorp's TM1637, Adafruit's LED Backpack).
#pragma once

#include "core/displaymodel.h"
#include "core/segmentorder.h"
#include "core/wiring.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillet {

// Where a board of seven-segment digits wires its colon, which no digit's glyph can draw.
struct ColonWiring {
    enum class Kind {
        None,        // no colon: text with ':' is refused
        PointBefore, // the decimal point of the digit before the colon
        OwnSlot,     // a value of its own among the digits'
    };
    Kind kind = Kind::None;
    // OwnSlot: the board's digits, the slot's place among the values and the value that lights it.
    int digits = 0;
    int slot = 0;
    std::uint32_t lit = 0;
};

struct NamedWiring {
    std::string_view name; // as --wiring takes it
    std::string_view chip; // as the copy menu names it; empty for the editor's own layout
    std::string_view note; // what the help adds
    // Each display's bit order; nothing where the chip drives no such display.
    std::optional<Seg7Order> seg7;
    std::optional<Seg14Order> seg14;
    std::optional<ColumnOrder> matrix; // within each row value, top row first
    ColonWiring colon;                 // on seg7 boards
};

inline constexpr std::array kNamedWirings{
    NamedWiring{"editor",
                "",
                "the editor's own layout, the default",
                seg7Order("dp,g,f,e,d,c,b,a"),
                seg14Order("dp,n,m,l,k,j,h,g2,g1,f,e,d,c,b,a"),
                kEditorColumnOrder,
                {}},
    // No-decode mode: MD_MAX72XX has G as bit 0 up to A as bit 6, and DP as bit 7. LedControl's
    // setRow writes a row with column c as bit 7 - c, the editor's order.
    NamedWiring{"max7219",
                "MAX7219",
                "no-decode mode",
                seg7Order("dp,a,b,c,d,e,f,g"),
                std::nullopt,
                kEditorColumnOrder,
                {}},
    // On clock modules bit 7 of the second digit drives the colon rather than a point.
    NamedWiring{"tm1637",
                "TM1637",
                "also TM1638",
                seg7Order("dp,g,f,e,d,c,b,a"),
                std::nullopt,
                std::nullopt,
                {.kind = ColonWiring::Kind::PointBefore}},
    // The backpacks' row y is displaybuffer[y], with column x as bit (x + 7) mod 8. The
    // seven-segment backpack has five positions: two digits, the colon (0x02 lights it), two
    // digits.
    NamedWiring{"ht16k33",
                "HT16K33",
                "the common backpacks",
                seg7Order("dp,g,f,e,d,c,b,a"),
                seg14Order("dp,n,m,l,k,j,h,g2,g1,f,e,d,c,b,a"),
                ColumnOrder{0, 7, 6, 5, 4, 3, 2, 1},
                {.kind = ColonWiring::Kind::OwnSlot, .digits = 4, .slot = 2, .lit = 0x02}},
};

// The row of that name, letter case aside; nullptr when there is none.
const NamedWiring *namedWiring(std::string_view name);

// "editor, max7219, tm1637 or ht16k33"
std::string namedWiringNames();

bool drives(const NamedWiring &named, Display display);

// "tm1637 or ht16k33": the wirings that have a colon, for messages.
std::string colonWiringNames();

// "seg7 and matrix": the displays it drives, for messages.
std::string drivenDisplays(const NamedWiring &named);

// `wiring` with the orders of the displays that `named` drives; the others keep theirs.
Wiring withOrdersOf(const NamedWiring &named, Wiring wiring);

} // namespace quillet
