// Every text the encoder writes reads back to the state it came from.
#include "core/maskformat.h"
#include "core/maskimport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>

using namespace quillet;

namespace {

// Takes the text by value and returns the lowered copy, so the caller's string is left as the
// encoder wrote it.
std::string lowerHexDigits(std::string text)
{
    // the markers are lower case already; this lowers the hex digits A to F
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return text;
}

// Value-initialises the container, then sets each Element to 0 or 1 from the lowest bit of one
// draw; Bits must be iterable as Element references, which holds for both mask types and a matrix
// column.
template <typename Bits> Bits randomBits(std::mt19937_64 &rng)
{
    Bits bits{};
    for (Element &e : bits)
        e = static_cast<Element>(rng() & 1u);
    return bits;
}

} // namespace

TEST(RoundTrip, EveryFormatInEitherHexCaseReadsBack)
{
    // A fixed seed makes every run draw the same 2000 states, so a failing trial reproduces.
    std::mt19937_64 rng(20240612);
    const OutputFormat formats[] = {OutputFormat::Bin, OutputFormat::Hex, OutputFormat::Dec};
    for (int trial = 0; trial < 2000; ++trial) {
        const D1Bits d1 = randomBits<D1Bits>(rng);
        const D2Bits d2 = randomBits<D2Bits>(rng);
        MatrixBits mt{};
        for (auto &column : mt)
            column = randomBits<std::array<Element, kMatrixSize>>(rng);

        for (OutputFormat format : formats) {
            for (bool lower : {false, true}) {
                // On the second pass of the inner loop, each text is read back with its hex digits
                // lowered, so both cases of every format are checked against the same state.
                auto text = [&](std::string t) { return lower ? lowerHexDigits(t) : t; };
                D1Bits d1Back{};
                importD1(text(d1Text(d1, format)), d1Back);
                // The failure message streams the encoder's own text, not the lowered one.
                ASSERT_EQ(d1Back, d1) << d1Text(d1, format);

                D2Bits d2Back{};
                importD2(text(d2Text(d2, format)), d2Back);
                ASSERT_EQ(d2Back, d2) << d2Text(d2, format);

                MatrixBits mtBack{};
                // importMatrix reports success, and the test stops at once if it refuses a text
                // the encoder wrote.
                ASSERT_TRUE(importMatrix(text(matrixText(mt, format)), mtBack));
                ASSERT_EQ(mtBack, mt) << matrixText(mt, format);
            }
        }
    }
}
