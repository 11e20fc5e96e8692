// Fill, clear, invert, shifts and quarter turns, seen through the row values.
#include "core/editops.h"
#include "tests/support/testdisplays.h"

#include <gtest/gtest.h>

using namespace quillet;
using test::matrixFromRows;
using test::rowsOf;
using Rows = std::array<int, kMatrixSize>;

// A filled seven-segment digit reads 255, all eight bits; a filled fourteen-segment digit reads
// 32767, fifteen bits; a filled matrix has every row at 255.
TEST(EditOps, FillAndClearEveryDisplay)
{
    D1Bits d1{};
    fill(d1);
    EXPECT_EQ(d1Mask(d1), 255u);
    clear(d1);
    EXPECT_EQ(d1Mask(d1), 0u);

    D2Bits d2{};
    fill(d2);
    EXPECT_EQ(d2Mask(d2), 32767u);

    MatrixBits m{};
    fill(m);
    EXPECT_EQ(rowsOf(m), (Rows{255, 255, 255, 255, 255, 255, 255, 255}));
    clear(m);
    EXPECT_EQ(rowsOf(m), Rows{});
}

TEST(EditOps, InvertTwiceRestoresAndTreatsOddValuesAsUnlit)
{
    MatrixBits m{};
    invert(m);
    EXPECT_EQ(rowsOf(m), (Rows{255, 255, 255, 255, 255, 255, 255, 255}));

    const MatrixBits pattern = matrixFromRows({0, 24, 36, 66, 126, 66, 66, 0});
    m = pattern;
    invert(m);
    // Each row r becomes 255 - r, so 24 gives 231 and 126 gives 129; a second invert gives the
    // pattern back.
    EXPECT_EQ(rowsOf(m), (Rows{255, 231, 219, 189, 129, 189, 189, 255}));
    invert(m);
    EXPECT_EQ(m, pattern);

    m = {};
    // 5 is neither kLit nor kUnlit; invert treats it as unlit and so lights it.
    m[3][3] = 5;
    invert(m);
    EXPECT_EQ(m[3][3], kLit);
}

TEST(EditOps, ShiftsLoseWhatCrossesTheEdge)
{
    using Shift = void (*)(MatrixBits &);
    struct Case {
        const char *name;
        Shift shift;
        Rows before, after;
    };
    // Up and down move whole rows, with a zero row coming in at the far edge. Left doubles a row
    // and drops its top bit (129 becomes 2, 255 becomes 254); right halves it and drops bit 0 (129
    // becomes 64, 1 becomes 0).
    const Case cases[] = {
        {"up", shiftUp, {1, 2, 3, 4, 5, 6, 7, 8}, {2, 3, 4, 5, 6, 7, 8, 0}},
        {"down", shiftDown, {1, 2, 3, 4, 5, 6, 7, 8}, {0, 1, 2, 3, 4, 5, 6, 7}},
        {"left", shiftLeft, {129, 255, 1, 0, 0, 0, 0, 64}, {2, 254, 2, 0, 0, 0, 0, 128}},
        {"right", shiftRight, {129, 255, 1, 0, 0, 0, 0, 64}, {64, 127, 0, 0, 0, 0, 0, 32}},
    };
    for (const Case &c : cases) {
        MatrixBits m = matrixFromRows(c.before);
        c.shift(m);
        EXPECT_EQ(rowsOf(m), c.after) << c.name;

        // A full matrix shifted eight times in one direction has every dot pushed across the edge.
        m = matrixFromRows({255, 255, 255, 255, 255, 255, 255, 255});
        for (int i = 0; i < kMatrixSize; ++i)
            c.shift(m);
        EXPECT_EQ(rowsOf(m), Rows{}) << c.name << ": eight shifts empty the matrix";
    }
}

TEST(EditOps, ShiftUpThenDownLeavesTopRowEmpty)
{
    MatrixBits m = matrixFromRows({255, 1, 0, 0, 0, 0, 0, 0});
    // shiftUp drops row 0's 255 for good; shiftDown then brings in an empty top row and returns
    // the 1 to row 1.
    shiftUp(m);
    shiftDown(m);
    EXPECT_EQ(rowsOf(m), (Rows{0, 1, 0, 0, 0, 0, 0, 0}));
}

TEST(EditOps, QuarterTurns)
{
    struct Case {
        Rows before, clockwise, counterClockwise;
    };
    // A full top row turned clockwise becomes the right column (1 in every row) and turned
    // counterclockwise becomes the left column (128 in every row). The top-left dot alone goes to
    // the top right or the bottom left.
    const Case cases[] = {
        {{255, 0, 0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1}, {128, 128, 128, 128, 128, 128, 128, 128}},
        {{128, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 128}},
    };
    for (const Case &c : cases) {
        MatrixBits m = matrixFromRows(c.before);
        rotate(m, Rotation::Clockwise);
        EXPECT_EQ(rowsOf(m), c.clockwise);
        m = matrixFromRows(c.before);
        rotate(m, Rotation::CounterClockwise);
        EXPECT_EQ(rowsOf(m), c.counterClockwise);
    }
}

TEST(EditOps, TurnsUndoEachOther)
{
    // The pattern has no turn symmetry, so one turn changes it and the checks below can tell a
    // turn from no change.
    const MatrixBits pattern = matrixFromRows({0x01, 0x83, 0x47, 0x0F, 0x00, 0xF0, 0x3C, 0x99});
    MatrixBits m = pattern;
    rotate(m, Rotation::Clockwise);
    EXPECT_NE(m, pattern);
    rotate(m, Rotation::CounterClockwise);
    EXPECT_EQ(m, pattern);
    for (int i = 0; i < 4; ++i)
        rotate(m, Rotation::Clockwise);
    EXPECT_EQ(m, pattern);
}

TEST(EditOps, ClickOnADotSpreadsItsNewValueAlongRowOrColumn)
{
    struct Case {
        const char *what;
        Rows before;
        int column, row;
        Spread spread;
        Rows after;
    };
    // Column c is bit 0x80 >> c of a row: column 2 is 0x20, column 3 is 0x10 and column 7 is 0x01.
    // With Row or Column, the clicked dot's toggled value is written over its whole row or column.
    // So 0x35, with column 2 lit, becomes 0, and clicking column 3 where 0x18 is lit clears column
    // 3 in every row and leaves 0x08.
    const Case cases[] = {
        {"a dark dot lights alone", {}, 2, 1, Spread::Dot, {0, 0x20, 0, 0, 0, 0, 0, 0}},
        {"a lit dot goes dark alone", {0, 0x21, 0, 0, 0, 0, 0, 0}, 2, 1, Spread::Dot,
         {0, 0x01, 0, 0, 0, 0, 0, 0}},
        {"row: a lit dot darkens its whole mixed row", {0, 0, 0, 0, 0, 0x35, 0, 0}, 2, 5,
         Spread::Row, {}},
        {"row: a dark dot lights its whole row", {0, 0, 0, 0, 0, 0x01, 0, 0}, 3, 5, Spread::Row,
         {0, 0, 0, 0, 0, 0xFF, 0, 0}},
        {"column: a dark dot lights its column", {0x80, 0, 0, 0, 0, 0, 0, 0}, 7, 0,
         Spread::Column, {0x81, 1, 1, 1, 1, 1, 1, 1}},
        {"column: a lit dot darkens its column", {0x10, 0x10, 0x18, 0, 0, 0, 0, 0x10}, 3, 2,
         Spread::Column, {0, 0, 0x08, 0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        MatrixBits m = matrixFromRows(c.before);
        clickDot(m, c.column, c.row, c.spread);
        EXPECT_EQ(rowsOf(m), c.after) << c.what;
    }
}

TEST(EditOps, ClickTreatsAnyValueButOneAsUnlit)
{
    MatrixBits m{};
    // m[4][6] is column 4, row 6, the same dot as clickDot(m, 4, 6); 7 is neither kLit nor kUnlit
    // and is lit by the click.
    m[4][6] = 7;
    clickDot(m, 4, 6, Spread::Dot);
    EXPECT_EQ(m[4][6], kLit);
    // toggled maps a value other than kLit, here -1, to kLit.
    EXPECT_EQ(toggled(-1), kLit);
    EXPECT_EQ(toggled(kLit), kUnlit);
}
