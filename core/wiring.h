// Board wirings that differ from the editor's layout: inverted levels, reversed bit order and,
// on the matrix, column values instead of row values.
#pragma once

#include "core/displaymodel.h"

namespace quillet {

// Each transform is its own inverse.
D1Bits activeLow(const D1Bits &d1bm);          // every one of the 8 bits inverted
D2Bits activeLow(const D2Bits &d2bm);          // every one of the 15 bits inverted
MatrixBits activeLow(const MatrixBits &mtbm);  // every dot inverted
D1Bits reversed(const D1Bits &d1bm);           // bit 0 <-> bit 7
D2Bits reversed(const D2Bits &d2bm);           // bit 0 <-> bit 14
MatrixBits reversed(const MatrixBits &mtbm);   // the left column becomes bit 0 of each row
MatrixBits transposed(const MatrixBits &mtbm); // row values become column values

// How a board is wired. The digits ignore `columns`.
struct Wiring {
    bool activeLow = false;
    bool reverse = false;
    bool columns = false;

    friend bool operator==(const Wiring &, const Wiring &) = default;
};

// From the editor's layout to the board's: --columns first, then --reverse, then --active-low.
// The result is a state whose mask text is the board's mask.
D1Bits wired(const D1Bits &d1bm, const Wiring &wiring);
D2Bits wired(const D2Bits &d2bm, const Wiring &wiring);
MatrixBits wired(const MatrixBits &mtbm, const Wiring &wiring);

// From the board's layout back to the editor's: the same steps in the opposite order.
D1Bits unwired(const D1Bits &d1bm, const Wiring &wiring);
D2Bits unwired(const D2Bits &d2bm, const Wiring &wiring);
MatrixBits unwired(const MatrixBits &mtbm, const Wiring &wiring);

} // namespace quillet
