// The facts come from the boards' widely used libraries: MD_MAX72XX's hardware types and
// LedControl for the MAX7219, avishorp's TM1637Display and TM1637TinyDisplay's digit map for
// the TM1637, Adafruit's LED Backpack library and Adafruit_GFX for the HT16K33. The examples
// light the top left dot of a matrix (the top right for the HT16K33, where the two layouts
// differ there).
#include "cli/boardtable.h"

#include <array>

namespace maskcli {

namespace {

constexpr std::array kBoards{
    BoardRow{"MAX7219 8x8, MD_MAX72XX FC16_HW", "the editor's layout: no switch",
             "convert matrix 0x80,0,0,0,0,0,0,0"},
    BoardRow{"MAX7219 8x8, MD_MAX72XX GENERIC_HW", "--columns --from-end",
             "convert matrix --columns --from-end 0x80,0,0,0,0,0,0,0"},
    BoardRow{"MAX7219 8x8, MD_MAX72XX PAROLA_HW", "--reverse",
             "convert matrix --reverse 0x80,0,0,0,0,0,0,0"},
    BoardRow{"MAX7219 8x8, MD_MAX72XX ICSTATION_HW", "--reverse --from-end",
             "convert matrix --reverse --from-end 0x80,0,0,0,0,0,0,0"},
    BoardRow{"MAX7219 8x8 modules in a chain",
             "--chain right-first: device 0 (the\n"
             "buffer's first, LedControl's\n"
             "address 0) is the module nearest\n"
             "DIN, usually the rightmost",
             "image --chain right-first banner32x8.png"},
    BoardRow{"MD_MAX72XX setColumn(), setBuffer()", "--columns --reverse: bit 0 is the\ntop row",
             "convert matrix --columns --reverse 0x80,0,0,0,0,0,0,0"},
    BoardRow{"MAX7219 8-digit 7-segment board",
             "--wiring max7219; digit 0 (register\n"
             "1) is the rightmost digit, so it\n"
             "takes the last mask",
             "text seg7 --wiring max7219 12345678"},
    BoardRow{"TM1637 4-digit clock board",
             "--wiring tm1637; the colon is the\n"
             "point of the second digit: 12.34",
             "text seg7 --wiring tm1637 12.34"},
    BoardRow{"TM1637 6-digit board",
             "--wiring tm1637; its digits take the\n"
             "masks 3, 2, 1, 6, 5, 4 in that\n"
             "order (digit map 2,1,0,5,4,3)",
             "text seg7 --wiring tm1637 123456"},
    BoardRow{"HT16K33 7-segment backpack",
             "--wiring ht16k33; buffer positions\n"
             "0, 1, 3 and 4 are the digits, 2 the\n"
             "colon (0x02 lights it)",
             "text seg7 --wiring ht16k33 12"},
    BoardRow{"HT16K33 14-segment backpack", "--wiring ht16k33", "text seg14 --wiring ht16k33 A"},
    BoardRow{"HT16K33 8x8, its displaybuffer[]", "--wiring ht16k33",
             "convert matrix --wiring ht16k33 0x01,0,0,0,0,0,0,0"},
    BoardRow{"HT16K33 8x8, Adafruit_GFX drawBitmap", "the editor's layout: no switch",
             "convert matrix 0x01,0,0,0,0,0,0,0"},
};

} // namespace

std::span<const BoardRow> boardTable()
{
    return kBoards;
}

} // namespace maskcli
