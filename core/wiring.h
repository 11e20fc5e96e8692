// Board wirings that differ from the editor's layout: the order of the bits within each value,
// inverted levels, a reversed bit order and, on the matrix, column values instead of row values
// and the values from the other end.
#pragma once

#include "core/displaymodel.h"
#include "core/maskformat.h"
#include "core/segmentorder.h"

#include <string>

namespace quillet {

// Each transform is its own inverse.
D1Bits activeLow(const D1Bits &d1bm);          // every one of the 8 bits inverted
D2Bits activeLow(const D2Bits &d2bm);          // every one of the 15 bits inverted
MatrixBits activeLow(const MatrixBits &mtbm);  // every dot inverted
D1Bits reversed(const D1Bits &d1bm);           // bit 0 <-> bit 7
D2Bits reversed(const D2Bits &d2bm);           // bit 0 <-> bit 14
MatrixBits reversed(const MatrixBits &mtbm);   // the left column becomes bit 0 of each row
MatrixBits transposed(const MatrixBits &mtbm); // row values become column values
MatrixBits fromEnd(const MatrixBits &mtbm);    // the bottom row's value comes first

// The bits of each value put in a board's order, and back into the editor's.
D1Bits ordered(const D1Bits &d1bm, const Seg7Order &order);
D2Bits ordered(const D2Bits &d2bm, const Seg14Order &order);
MatrixBits ordered(const MatrixBits &mtbm, const ColumnOrder &order);
D1Bits unordered(const D1Bits &d1bm, const Seg7Order &order);
D2Bits unordered(const D2Bits &d2bm, const Seg14Order &order);
MatrixBits unordered(const MatrixBits &mtbm, const ColumnOrder &order);

// How a board is wired. The digits ignore `columns`, `fromEnd` and `matrix`; each display
// reads only its own order.
struct Wiring {
    bool activeLow = false;
    bool reverse = false;
    bool columns = false;
    bool fromEnd = false;
    Seg7Order seg7 = kEditorSeg7Order;
    Seg14Order seg14 = kEditorSeg14Order;
    ColumnOrder matrix = kEditorColumnOrder; // the order within each value, after `columns`

    friend bool operator==(const Wiring &, const Wiring &) = default;
};

// From the editor's layout to the board's, in this order: --columns, --from-end, the bit order
// (the named wiring's or --segments'), --reverse, --active-low. The result is a state whose mask
// text is the board's mask.
D1Bits wired(const D1Bits &d1bm, const Wiring &wiring);
D2Bits wired(const D2Bits &d2bm, const Wiring &wiring);
MatrixBits wired(const MatrixBits &mtbm, const Wiring &wiring);

// Whether wired() leaves a matrix as it is: no step above changes a bit of its row values.
bool keepsMatrixRows(const Wiring &wiring);

// From the board's layout back to the editor's: the inverse steps in the opposite order.
D1Bits unwired(const D1Bits &d1bm, const Wiring &wiring);
D2Bits unwired(const D2Bits &d2bm, const Wiring &wiring);
MatrixBits unwired(const MatrixBits &mtbm, const Wiring &wiring);

// The board's mask text of a display the editor shows, in one of the output formats.
std::string boardText(const D1Bits &d1bm, const Wiring &wiring, OutputFormat format);
std::string boardText(const D2Bits &d2bm, const Wiring &wiring, OutputFormat format);
std::string boardText(const MatrixBits &mtbm, const Wiring &wiring, OutputFormat format);

} // namespace quillet
