// Fuzzes the whole mask import (normaliser, number reader, truncation, D1, D2 and matrix import)
// and the strict reader beside it, and checks what must hold for any text a user can paste, and
// for the board wirings of what it reads.
#include "core/maskformat.h"
#include "core/maskimport.h"
#include "core/namedwiring.h"
#include "core/strictimport.h"
#include "core/wiring.h"
#include "fuzz/fuzzcheck.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace quillet;
using fuzzcheck::check;

namespace {

// Passes only when every element is kLit or kUnlit; it serves the D1 and D2 arrays directly and
// each matrix column through the overload below.
template <typename Bits> bool allZeroOrOne(const Bits &bits)
{
    return std::all_of(bits.begin(), bits.end(),
                       [](Element e) { return e == kLit || e == kUnlit; });
}

// A matrix passes only when each of its columns passes the element check above.
bool allZeroOrOne(const MatrixBits &mtbm)
{
    return std::all_of(mtbm.begin(), mtbm.end(),
                       [](const auto &column) { return allZeroOrOne(column); });
}

// Values no import ever writes, so any element it forgets shows up.
template <typename Bits> Bits garbage()
{
    // Value-initialised and then filled, so every element starts as 7 and an import must overwrite
    // each one to pass allZeroOrOne.
    Bits bits{};
    bits.fill(7);
    return bits;
}

MatrixBits garbageMatrix()
{
    // Each cell gets its own value, so a refused import that moved or touched any cell shows up in
    // the comparison; if kMatrixSize is 8, cell [1][2] holds -3 + 8 + 2 = 7 and the values run
    // from -3 to 60.
    MatrixBits mtbm{};
    for (int c = 0; c < kMatrixSize; ++c)
        for (int r = 0; r < kMatrixSize; ++r)
            mtbm[c][r] = -3 + c * kMatrixSize + r;
    return mtbm;
}

void checkCleanText(std::string_view text)
{
    // Cleaning must drop every blank, keep line breaks only as CR LF pairs and keep each comma,
    // since the matrix import counts commas.
    const std::string clean = CleanInputString(text);
    check(clean.find(' ') == std::string::npos, "a blank survives cleaning");
    for (std::size_t i = 0; i < clean.size(); ++i) {
        // A CR at the very end fails too, because i + 1 is then past the end.
        if (clean[i] == '\r')
            check(i + 1 < clean.size() && clean[i + 1] == '\n', "a CR without its LF");
        if (clean[i] == '\n')
            check(i > 0 && clean[i - 1] == '\r', "an LF without its CR");
    }
    // std::count on both sides, so a comma added or removed by cleaning is caught even when the
    // total length changes.
    check(std::count(clean.begin(), clean.end(), ',') == std::count(text.begin(), text.end(), ','),
          "cleaning changes the number of commas");
    (void)truncateToInt64(readNumber(clean));
    (void)truncateToInt64(readNumber(text));
}

void checkImports(std::string_view text)
{
    // Started from garbage so that an element the import leaves unwritten fails the check below.
    D1Bits d1 = garbage<D1Bits>();
    importD1(text, d1);
    check(allZeroOrOne(d1), "D1 element neither 0 nor 1");

    D2Bits d2 = garbage<D2Bits>();
    importD2(text, d2);
    check(allZeroOrOne(d2), "D2 element neither 0 nor 1");
    // Both saturate the same value, at 255 and at 32767.
    check(d1Mask(d1) == std::min<std::uint32_t>(d2Mask(d2), 255), "D1 and D2 read it differently");

    // Kept apart from mtbm so a refused import can be proven to have left the matrix exactly as it
    // was.
    const MatrixBits before = garbageMatrix();
    MatrixBits mtbm = before;
    const bool accepted = importMatrix(text, mtbm);
    // Acceptance hangs only on the comma count: kMatrixSize - 1 commas, one between each pair of
    // neighbouring lines of the matrix.
    check(accepted == (std::count(text.begin(), text.end(), ',') == kMatrixSize - 1),
          "matrix accepted without exactly seven commas, or refused with them");
    if (accepted)
        check(allZeroOrOne(mtbm), "matrix element neither 0 nor 1");
    else
        check(mtbm == before, "a refused matrix text changed the matrix");
}

// What the strict reader takes, the lenient one reads the same way; what it refuses it leaves
// alone, with a message.
void checkStrict(std::string_view text)
{
    D1Bits d1 = garbage<D1Bits>();
    if (const auto problem = strictImportD1(text, d1)) {
        // Only the seg7 reader is required to say why it refuses; the seg14 and matrix branches
        // check just that nothing changed.
        check(!problem->empty(), "a seg7 rejection says nothing");
        check(d1 == garbage<D1Bits>(), "a rejected seg7 text changed the display");
    } else {
        // The lenient reading starts from zeros, so equality also shows that the strict reader
        // wrote every element.
        D1Bits lenient{};
        importD1(text, lenient);
        check(d1 == lenient, "strict and lenient seg7 readings differ");
    }
    D2Bits d2 = garbage<D2Bits>();
    if (const auto problem = strictImportD2(text, d2)) {
        check(d2 == garbage<D2Bits>(), "a rejected seg14 text changed the display");
    } else {
        D2Bits lenient{};
        importD2(text, lenient);
        check(d2 == lenient, "strict and lenient seg14 readings differ");
    }
    MatrixBits mtbm = garbageMatrix();
    if (const auto problem = strictImportMatrix(text, mtbm)) {
        check(mtbm == garbageMatrix(), "a rejected matrix text changed the matrix");
    } else {
        MatrixBits lenient{};
        // Strict acceptance must imply lenient acceptance, besides giving the same bits.
        check(importMatrix(text, lenient), "the strict reader took a matrix the editor refuses");
        check(mtbm == lenient, "strict and lenient matrix readings differ");
    }
}

// A state drawn from the input, written by the encoder in one format, must read back unchanged,
// with the hex digits in either letter case.
void checkRoundTrip(FuzzedDataProvider &input)
{
    // The provider hands out the input's bytes in order, so each draw here depends on those before
    // it; once they run out it gives the lowest value or false.
    const auto format = static_cast<OutputFormat>(input.ConsumeIntegralInRange(0, 2));
    const bool lowerCase = input.ConsumeBool();
    // Built bit by bit here, not by the import's own splitting.
    D1Bits d1{};
    // Bit k of the drawn byte becomes element k: 0x05 sets elements 0 and 2 and leaves the rest at
    // 0.
    const unsigned d1Value = input.ConsumeIntegral<std::uint8_t>();
    for (int k = 0; k < kD1Segments; ++k)
        d1[k] = (d1Value >> k) & 1;
    D2Bits d2{};
    const unsigned d2Value = input.ConsumeIntegral<std::uint16_t>();
    for (int k = 0; k < kD2Segments; ++k)
        d2[k] = (d2Value >> k) & 1;
    MatrixBits mtbm{};
    for (int r = 0; r < kMatrixSize; ++r) {
        // The row's highest bit goes to column 0: if kMatrixSize is 8, a row byte of 0x80 sets
        // only mtbm[0][r].
        const unsigned row = input.ConsumeIntegral<std::uint8_t>();
        for (int c = 0; c < kMatrixSize; ++c)
            mtbm[c][r] = (row >> (kMatrixSize - 1 - c)) & 1;
    }

    const auto written = [lowerCase](std::string text) {
        if (lowerCase)
            std::transform(text.begin(), text.end(), text.begin(), [](char ch) {
                // Only A to F are lowered, so the check covers hex digits in lower case without
                // touching any other character of the text.
                return ch >= 'A' && ch <= 'F' ? char(ch - 'A' + 'a') : ch;
            });
        return text;
    };
    // Read back over garbage so that an element the text fails to set is caught.
    D1Bits d1Back = garbage<D1Bits>();
    importD1(written(d1Text(d1, format)), d1Back);
    check(d1Back == d1, "D1 text does not read back");
    D2Bits d2Back = garbage<D2Bits>();
    importD2(written(d2Text(d2, format)), d2Back);
    check(d2Back == d2, "D2 text does not read back");
    MatrixBits mtBack = garbageMatrix();
    check(importMatrix(written(matrixText(mtbm, format)), mtBack), "matrix text refused");
    check(mtBack == mtbm, "matrix text does not read back");
}

// Each wiring option applied twice gives back what was read, and quillet-mask's convert run again
// with the same options reads the board's text back to the editor's.
void checkWirings(std::string_view text, FuzzedDataProvider &input)
{
    D1Bits d1{};
    importD1(text, d1);
    D2Bits d2{};
    importD2(text, d2);
    MatrixBits mtbm{};
    // Its result is ignored: a refused text leaves the matrix all zeros, which still serves the
    // checks below.
    importMatrix(text, mtbm);

    // Each single transform must be its own inverse, whatever the imports produced.
    check(reversed(reversed(d1)) == d1, "D1 reversed twice differs");
    check(activeLow(activeLow(d1)) == d1, "D1 inverted twice differs");
    check(reversed(reversed(d2)) == d2, "D2 reversed twice differs");
    check(activeLow(activeLow(d2)) == d2, "D2 inverted twice differs");
    check(reversed(reversed(mtbm)) == mtbm, "matrix reversed twice differs");
    check(activeLow(activeLow(mtbm)) == mtbm, "matrix inverted twice differs");
    check(transposed(transposed(mtbm)) == mtbm, "matrix transposed twice differs");
    check(fromEnd(fromEnd(mtbm)) == mtbm, "matrix turned end to end twice differs");

    Wiring wiring{.activeLow = input.ConsumeBool(),
                  .reverse = input.ConsumeBool(),
                  .columns = input.ConsumeBool(),
                  .fromEnd = input.ConsumeBool()};
    const NamedWiring &named =
        kNamedWirings[input.ConsumeIntegralInRange<std::size_t>(0, kNamedWirings.size() - 1)];
    // The drawn flags are combined with the named wiring the input picked, so orders and flags are
    // tested together.
    wiring = withOrdersOf(named, wiring);
    const auto format = static_cast<OutputFormat>(input.ConsumeIntegralInRange(0, 2));
    // Wiring then unwiring with the same options must give back the original, for every display.
    check(unwired(wired(d1, wiring), wiring) == d1, "D1 wiring not undone");
    check(unwired(wired(d2, wiring), wiring) == d2, "D2 wiring not undone");
    check(unwired(wired(mtbm, wiring), wiring) == mtbm, "matrix wiring not undone");

    // One option alone, as the board's text, read and converted again.
    const Wiring alone[] = {
        {.activeLow = true}, {.reverse = true}, {.columns = true}, {.fromEnd = true}};
    // Each option is applied alone, written as text, read back as the board's text and wired
    // again; the texts, not the bits, must match the editor's.
    for (const Wiring &option : alone) {
        D1Bits d1Board{};
        importD1(d1Text(wired(d1, option), format), d1Board);
        check(d1Text(wired(d1Board, option), format) == d1Text(d1, format), "D1 convert twice");
        D2Bits d2Board{};
        importD2(d2Text(wired(d2, option), format), d2Board);
        check(d2Text(wired(d2Board, option), format) == d2Text(d2, format), "D2 convert twice");
        MatrixBits mtBoard{};
        check(importMatrix(matrixText(wired(mtbm, option), format), mtBoard),
              "a wired matrix text is refused");
        check(matrixText(wired(mtBoard, option), format) == matrixText(mtbm, format),
              "matrix convert twice");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The raw bytes serve the text checks first; the provider then reads the same bytes again, the
    // round trip first and the wiring draws from what it leaves.
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    checkCleanText(text);
    checkImports(text);
    checkStrict(text);
    FuzzedDataProvider input(data, size);
    checkRoundTrip(input);
    checkWirings(text, input);
    return 0;
}
