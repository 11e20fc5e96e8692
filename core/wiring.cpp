// The wiring transforms work on display states, so the mask texts come from the one formatter.
#include "core/wiring.h"

#include "core/editops.h"

#include <algorithm>

namespace quillet {

namespace {

template <typename Bits> Bits toggledAll(const Bits &bits)
{
    Bits out{};
    std::transform(bits.begin(), bits.end(), out.begin(), toggled);
    return out;
}

template <typename Bits> Bits reversedOrder(const Bits &bits)
{
    Bits out{};
    std::reverse_copy(bits.begin(), bits.end(), out.begin());
    return out;
}

// The digits have no columns; only the matrix reaches the transpose.
template <typename Bits> Bits wiredDigit(Bits bits, const Wiring &wiring)
{
    if (wiring.reverse)
        bits = reversed(bits);
    if (wiring.activeLow)
        bits = activeLow(bits);
    return bits;
}

template <typename Bits> Bits unwiredDigit(Bits bits, const Wiring &wiring)
{
    if (wiring.activeLow)
        bits = activeLow(bits);
    if (wiring.reverse)
        bits = reversed(bits);
    return bits;
}

} // namespace

D1Bits activeLow(const D1Bits &d1bm)
{
    return toggledAll(d1bm);
}

D2Bits activeLow(const D2Bits &d2bm)
{
    return toggledAll(d2bm);
}

MatrixBits activeLow(const MatrixBits &mtbm)
{
    MatrixBits out{};
    for (int c = 0; c < kMatrixSize; ++c)
        out[c] = toggledAll(mtbm[c]);
    return out;
}

D1Bits reversed(const D1Bits &d1bm)
{
    return reversedOrder(d1bm);
}

D2Bits reversed(const D2Bits &d2bm)
{
    return reversedOrder(d2bm);
}

// Column c of the editor is bit 7 - c; mirrored, it becomes bit c.
MatrixBits reversed(const MatrixBits &mtbm)
{
    return reversedOrder(mtbm);
}

// The encoder writes row r from the dots [c][r]; swapping the indices makes it write column r,
// its top dot as bit 7.
MatrixBits transposed(const MatrixBits &mtbm)
{
    MatrixBits out{};
    for (int c = 0; c < kMatrixSize; ++c)
        for (int r = 0; r < kMatrixSize; ++r)
            out[c][r] = mtbm[r][c];
    return out;
}

D1Bits wired(const D1Bits &d1bm, const Wiring &wiring)
{
    return wiredDigit(d1bm, wiring);
}

D2Bits wired(const D2Bits &d2bm, const Wiring &wiring)
{
    return wiredDigit(d2bm, wiring);
}

MatrixBits wired(const MatrixBits &mtbm, const Wiring &wiring)
{
    MatrixBits out = wiring.columns ? transposed(mtbm) : mtbm;
    if (wiring.reverse)
        out = reversed(out);
    if (wiring.activeLow)
        out = activeLow(out);
    return out;
}

D1Bits unwired(const D1Bits &d1bm, const Wiring &wiring)
{
    return unwiredDigit(d1bm, wiring);
}

D2Bits unwired(const D2Bits &d2bm, const Wiring &wiring)
{
    return unwiredDigit(d2bm, wiring);
}

MatrixBits unwired(const MatrixBits &mtbm, const Wiring &wiring)
{
    MatrixBits out = wiring.activeLow ? activeLow(mtbm) : mtbm;
    if (wiring.reverse)
        out = reversed(out);
    if (wiring.columns)
        out = transposed(out);
    return out;
}

} // namespace quillet
