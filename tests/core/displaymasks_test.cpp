// Packing the three displays into their masks for the undo history, and back.
#include "core/displaymasks.h"
#include "core/editops.h"
#include "tests/support/testdisplays.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

using namespace quillet;
using test::litSegments;
using test::matrixFromRows;

namespace {

// Gives the state that applyMasks builds from the masks alone, over stale values that no mask
// produces, so any element it leaves unwritten shows in the comparison.
DisplayState unpacked(const DisplayMasks &masks)
{
    DisplayState s;
    s.d1bm.fill(7); // stale values everywhere: unpacking must overwrite each one
    s.d2bm.fill(-3);
    for (auto &column : s.mtbm)
        column.fill(kLit);
    applyMasks(masks, s);
    return s;
}

} // namespace

TEST(DisplayMasks, PackTheMasksTheOutputFieldsShow)
{
    struct Case {
        const char *name;
        D1Bits d1;
        D2Bits d2;
        std::array<int, kMatrixSize> rows;
        DisplayMasks packed;
    };
    // Masks are sums of bits. A and DP are bits 0 and 7, so 1 + 128 = 129; D2's segment 14 is
    // 16384. In the letter A case, D2 bits 0 and 13 give 1 + 8192 = 8193. Rows pass through
    // unchanged.
    const Case cases[] = {
        {"dark", {}, {}, {}, {0, 0, {}}},
        {"A and DP, D2's DP, top left dot",
         litSegments<D1Bits>({0, 7}),
         litSegments<D2Bits>({14}),
         {128, 0, 0, 0, 0, 0, 0, 0},
         {129, 16384, {128, 0, 0, 0, 0, 0, 0, 0}}},
        {"all lit",
         litSegments<D1Bits>({0, 1, 2, 3, 4, 5, 6, 7}),
         litSegments<D2Bits>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}),
         {255, 255, 255, 255, 255, 255, 255, 255},
         {255, 32767, {255, 255, 255, 255, 255, 255, 255, 255}}},
        {"letter A on the matrix, bottom right dot",
         litSegments<D1Bits>({1}),
         litSegments<D2Bits>({0, 13}),
         {0, 24, 36, 66, 126, 66, 66, 1},
         {2, 8193, {0, 24, 36, 66, 126, 66, 66, 1}}},
    };
    for (const Case &c : cases) {
        // The packed rows must equal the rows the state was built from, so packing and the row
        // layout agree.
        const MatrixBits mt = matrixFromRows(c.rows);
        EXPECT_EQ(masksOf({c.d1, c.d2, mt}), c.packed) << c.name;

        const DisplayState back = unpacked(c.packed);
        EXPECT_EQ(back.d1bm, c.d1) << c.name;
        EXPECT_EQ(back.d2bm, c.d2) << c.name;
        EXPECT_EQ(back.mtbm, mt) << c.name;
    }
}

TEST(DisplayMasks, EveryLitAndUnlitStateComesBackElementForElement)
{
    // A fixed seed makes a failing state number repeat from run to run.
    std::mt19937 rng(13);
    std::bernoulli_distribution lit(0.5);
    // 500 random states made only of lit and unlit elements must come back unchanged after packing
    // and unpacking.
    for (int n = 0; n < 500; ++n) {
        DisplayState s;
        for (Element &e : s.d1bm)
            e = lit(rng) ? kLit : kUnlit;
        for (Element &e : s.d2bm)
            e = lit(rng) ? kLit : kUnlit;
        for (auto &column : s.mtbm)
            for (Element &e : column)
                e = lit(rng) ? kLit : kUnlit;

        ASSERT_EQ(unpacked(masksOf(s)), s) << "state " << n;
    }
}

// No writer stores anything but 0 and 1; should another value ever reach an element, it reads
// as unlit everywhere, and the packed state must behave exactly like the original.
TEST(DisplayMasks, AnElementOtherThanOneComesBackAsTheUnlitItReadsAs)
{
    constexpr Element kOdd[] = {2, -1, 5, std::numeric_limits<Element>::min(),
                                std::numeric_limits<Element>::max()};
    for (const Element odd : kOdd) {
        DisplayState s;
        // An odd value sits beside a lit one, and only the lit one counts: d1 = 2 from bit 1, and
        // row 3 = 8 from column 4, since 128 >> 4 = 8.
        s.d1bm[0] = odd;
        s.d1bm[1] = kLit;
        s.d2bm[14] = odd;
        s.mtbm[3][3] = odd;
        s.mtbm[4][3] = kLit;

        const DisplayMasks packed = masksOf(s);
        EXPECT_EQ(packed.d1, 2) << odd;
        EXPECT_EQ(packed.d2, 0) << odd;
        EXPECT_EQ(packed.rows[3], 8) << odd;

        DisplayState back = unpacked(packed);
        EXPECT_EQ(back.d1bm[0], kUnlit) << odd;
        // Toggling must agree as well, because the odd value reads as unlit.
        EXPECT_EQ(toggled(back.d1bm[0]), toggled(s.d1bm[0])) << odd;

        // The edits that read the element treat both alike.
        invert(s.mtbm);
        invert(back.mtbm);
        EXPECT_EQ(matrixRowValues(back.mtbm), matrixRowValues(s.mtbm)) << odd;
        // A row-spread click at the odd dot must give the same rows from the original and the
        // unpacked matrix.
        clickDot(s.mtbm, 3, 3, Spread::Row);
        clickDot(back.mtbm, 3, 3, Spread::Row);
        EXPECT_EQ(matrixRowValues(back.mtbm), matrixRowValues(s.mtbm)) << odd;
    }
}
