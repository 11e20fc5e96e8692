// Packing the display state into its masks and back.
#include "core/displaymasks.h"

#include "core/maskimport.h"

namespace quillet {

DisplayMasks masksOf(const DisplayState &state)
{
    // d1Mask and d2Mask never exceed 255 and 32767: the narrowing keeps every bit.
    return {static_cast<std::uint8_t>(d1Mask(state.d1bm)),
            static_cast<std::uint16_t>(d2Mask(state.d2bm)), matrixRowValues(state.mtbm)};
}

void applyMasks(const DisplayMasks &masks, DisplayState &state)
{
    // Within a display's range the import's bit split gives exactly the value's bits.
    splitInto(masks.d1, state.d1bm);
    splitInto(masks.d2, state.d2bm);
    for (int r = 0; r < kMatrixSize; ++r)
        splitIntoRow(masks.rows[r], state.mtbm, r);
}

} // namespace quillet
