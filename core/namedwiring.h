// The wirings people name by their driver chip, in one table: quillet-mask's --wiring and its
// help, and the editor's copy menu, all read it. The orders come from the chips' widely used
// public libraries (LedControl and MD_MAX72XX, avishorp's TM1637, Adafruit's LED Backpack).
#pragma once

#include "core/displaymodel.h"
#include "core/segmentorder.h"
#include "core/wiring.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quillet {

struct NamedWiring {
    std::string_view name; // as --wiring takes it
    std::string_view chip; // as the copy menu names it; empty for the editor's own layout
    std::string_view note; // what the help adds
    // Each display's bit order; nothing where the chip drives no such display.
    std::optional<Seg7Order> seg7;
    std::optional<Seg14Order> seg14;
    std::optional<ColumnOrder> matrix; // within each row value, top row first
};

inline constexpr std::array kNamedWirings{
    NamedWiring{"editor", "", "the editor's own layout, the default", seg7Order("dp,g,f,e,d,c,b,a"),
                seg14Order("dp,n,m,l,k,j,h,g2,g1,f,e,d,c,b,a"), kEditorColumnOrder},
    // No-decode mode: MD_MAX72XX has G as bit 0 up to A as bit 6, and DP as bit 7. LedControl's
    // setRow writes a row with column c as bit 7 - c, the editor's order.
    NamedWiring{"max7219", "MAX7219", "no-decode mode", seg7Order("dp,a,b,c,d,e,f,g"), std::nullopt,
                kEditorColumnOrder},
    // On clock modules bit 7 of the second digit drives the colon rather than a point.
    NamedWiring{"tm1637", "TM1637", "also TM1638", seg7Order("dp,g,f,e,d,c,b,a"), std::nullopt,
                std::nullopt},
    // The backpacks' row y is displaybuffer[y], with column x as bit (x + 7) mod 8.
    NamedWiring{"ht16k33", "HT16K33", "the common backpacks", seg7Order("dp,g,f,e,d,c,b,a"),
                seg14Order("dp,n,m,l,k,j,h,g2,g1,f,e,d,c,b,a"),
                ColumnOrder{0, 7, 6, 5, 4, 3, 2, 1}},
};

// The row of that name, letter case aside; nullptr when there is none.
const NamedWiring *namedWiring(std::string_view name);

// "editor, max7219, tm1637 or ht16k33"
std::string namedWiringNames();

bool drives(const NamedWiring &named, Display display);

// "seg7 and matrix": the displays it drives, for messages.
std::string drivenDisplays(const NamedWiring &named);

// `wiring` with the orders of the displays that `named` drives; the others keep theirs.
Wiring withOrdersOf(const NamedWiring &named, Wiring wiring);

} // namespace quillet
