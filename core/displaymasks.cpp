// Packing the display state into its masks and back.
#include "core/displaymasks.h"

#include "core/maskimport.h"

namespace quillet {

DisplayMasks masksOf(const D1Bits &d1bm, const D2Bits &d2bm, const MatrixBits &mtbm)
{
    // d1Mask and d2Mask never exceed 255 and 32767: the narrowing keeps every bit.
    return {static_cast<std::uint8_t>(d1Mask(d1bm)), static_cast<std::uint16_t>(d2Mask(d2bm)),
            matrixRowValues(mtbm)};
}

void applyMasks(const DisplayMasks &masks, D1Bits &d1bm, D2Bits &d2bm, MatrixBits &mtbm)
{
    // Within a display's range the import's bit split gives exactly the value's bits.
    splitInto(masks.d1, d1bm);
    splitInto(masks.d2, d2bm);
    for (int r = 0; r < kMatrixSize; ++r)
        splitIntoRow(masks.rows[r], mtbm, r);
}

} // namespace quillet
