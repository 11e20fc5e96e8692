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

// A digit's element k is its bit k, so the board's bit N - 1 - i, the i-th of the order, takes
// the element the order names there.
template <typename Bits, std::size_t N>
Bits digitInOrder(const Bits &bits, const BitOrder<N> &order)
{
    Bits out{};
    for (std::size_t i = 0; i < N; ++i)
        out[N - 1 - i] = bits[order[i]];
    return out;
}

template <typename Bits, std::size_t N>
Bits digitOutOfOrder(const Bits &bits, const BitOrder<N> &order)
{
    Bits out{};
    for (std::size_t i = 0; i < N; ++i)
        out[order[i]] = bits[N - 1 - i];
    return out;
}

// The digits have no columns; only the matrix reaches the transpose.
template <typename Bits, std::size_t N>
Bits wiredDigit(Bits bits, const BitOrder<N> &order, const Wiring &wiring)
{
    bits = digitInOrder(bits, order);
    if (wiring.reverse)
        bits = reversed(bits);
    if (wiring.activeLow)
        bits = activeLow(bits);
    return bits;
}

template <typename Bits, std::size_t N>
Bits unwiredDigit(Bits bits, const BitOrder<N> &order, const Wiring &wiring)
{
    if (wiring.activeLow)
        bits = activeLow(bits);
    if (wiring.reverse)
        bits = reversed(bits);
    return digitOutOfOrder(bits, order);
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

// The encoder writes the values in the order of the second index.
MatrixBits fromEnd(const MatrixBits &mtbm)
{
    MatrixBits out{};
    for (int c = 0; c < kMatrixSize; ++c)
        out[c] = reversedOrder(mtbm[c]);
    return out;
}

D1Bits ordered(const D1Bits &d1bm, const Seg7Order &order)
{
    return digitInOrder(d1bm, order);
}

D2Bits ordered(const D2Bits &d2bm, const Seg14Order &order)
{
    return digitInOrder(d2bm, order);
}

// The first index is the column, column c being bit 7 - c: the i-th of the order is bit 7 - i,
// which is the column index i of the result.
MatrixBits ordered(const MatrixBits &mtbm, const ColumnOrder &order)
{
    MatrixBits out{};
    for (int i = 0; i < kMatrixSize; ++i)
        out[i] = mtbm[order[i]];
    return out;
}

D1Bits unordered(const D1Bits &d1bm, const Seg7Order &order)
{
    return digitOutOfOrder(d1bm, order);
}

D2Bits unordered(const D2Bits &d2bm, const Seg14Order &order)
{
    return digitOutOfOrder(d2bm, order);
}

MatrixBits unordered(const MatrixBits &mtbm, const ColumnOrder &order)
{
    MatrixBits out{};
    for (int i = 0; i < kMatrixSize; ++i)
        out[order[i]] = mtbm[i];
    return out;
}

D1Bits wired(const D1Bits &d1bm, const Wiring &wiring)
{
    return wiredDigit(d1bm, wiring.seg7, wiring);
}

D2Bits wired(const D2Bits &d2bm, const Wiring &wiring)
{
    return wiredDigit(d2bm, wiring.seg14, wiring);
}

bool keepsMatrixRows(const Wiring &wiring)
{
    return !wiring.columns && !wiring.fromEnd && wiring.matrix == kEditorColumnOrder &&
           !wiring.reverse && !wiring.activeLow;
}

MatrixBits wired(const MatrixBits &mtbm, const Wiring &wiring)
{
    MatrixBits out = wiring.columns ? transposed(mtbm) : mtbm;
    if (wiring.fromEnd)
        out = fromEnd(out);
    out = ordered(out, wiring.matrix);
    if (wiring.reverse)
        out = reversed(out);
    if (wiring.activeLow)
        out = activeLow(out);
    return out;
}

D1Bits unwired(const D1Bits &d1bm, const Wiring &wiring)
{
    return unwiredDigit(d1bm, wiring.seg7, wiring);
}

D2Bits unwired(const D2Bits &d2bm, const Wiring &wiring)
{
    return unwiredDigit(d2bm, wiring.seg14, wiring);
}

MatrixBits unwired(const MatrixBits &mtbm, const Wiring &wiring)
{
    MatrixBits out = wiring.activeLow ? activeLow(mtbm) : mtbm;
    if (wiring.reverse)
        out = reversed(out);
    out = unordered(out, wiring.matrix);
    if (wiring.fromEnd)
        out = fromEnd(out);
    if (wiring.columns)
        out = transposed(out);
    return out;
}

std::string boardText(const D1Bits &d1bm, const Wiring &wiring, OutputFormat format)
{
    return d1Text(wired(d1bm, wiring), format);
}

std::string boardText(const D2Bits &d2bm, const Wiring &wiring, OutputFormat format)
{
    return d2Text(wired(d2bm, wiring), format);
}

std::string boardText(const MatrixBits &mtbm, const Wiring &wiring, OutputFormat format)
{
    return matrixText(wired(mtbm, wiring), format);
}

} // namespace quillet
