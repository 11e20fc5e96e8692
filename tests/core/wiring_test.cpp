// Board wirings: known masks in every combination, and each transform undone by itself.
#include "core/maskformat.h"
#include "core/namedwiring.h"
#include "core/wiring.h"
#include "tests/support/testdisplays.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>

using namespace quillet;
using test::matrixFromRows;
using test::rowsOf;
using test::bitsOf;

namespace {

// Each constant sets only the named switches; every other field keeps its default.
constexpr Wiring kPlain{};
constexpr Wiring kActiveLow{.activeLow = true};
constexpr Wiring kReverse{.reverse = true};
constexpr Wiring kBoth{.activeLow = true, .reverse = true};
constexpr Wiring kColumns{.columns = true};
constexpr Wiring kColumnsReversed{.reverse = true, .columns = true};
constexpr Wiring kEverything{.activeLow = true, .reverse = true, .columns = true};

// Every named wiring's orders, and a board's own list, under every combination of the switches.
std::vector<Wiring> everyWiring()
{
    // Each named wiring's element orders, put on a Wiring with no switches set.
    std::vector<Wiring> orders;
    for (const NamedWiring &named : kNamedWirings)
        orders.push_back(withOrdersOf(named, {}));
    // An order of the test's own for each display, given as names for the segments and as indices
    // for the matrix columns.
    Wiring ownList;
    ownList.seg7 = seg7Order("a,f,b,g,c,dp,d,e");
    ownList.seg14 = seg14Order("a,b,c,d,e,f,g1,g2,h,j,k,l,m,n,dp");
    ownList.matrix = ColumnOrder{3, 1, 4, 0, 5, 2, 6, 7};
    orders.push_back(ownList);

    std::vector<Wiring> all;
    for (const Wiring &order : orders) {
        // The four switches in every combination: bit 0 is activeLow, bit 1 reverse, bit 2 columns
        // and bit 3 fromEnd. This gives 16 wirings per order.
        for (int flags = 0; flags < 16; ++flags) {
            Wiring wiring = order;
            wiring.activeLow = (flags & 1) != 0;
            wiring.reverse = (flags & 2) != 0;
            wiring.columns = (flags & 4) != 0;
            wiring.fromEnd = (flags & 8) != 0;
            all.push_back(wiring);
        }
    }
    return all;
}

using Grid = std::array<std::array<bool, kMatrixSize>, kMatrixSize>; // [y][x]

// Bit 7 of a row is the left dot, x = 0, so the row 0x80 lights only (0, y).
Grid gridOf(const std::array<int, kMatrixSize> &rows)
{
    Grid grid{};
    for (int y = 0; y < kMatrixSize; ++y)
        for (int x = 0; x < kMatrixSize; ++x)
            grid[y][x] = (rows[y] >> (7 - x)) & 1;
    return grid;
}

// The eight ways to turn or mirror a square, each as where the dot (x, y) comes from.
std::vector<Grid> turnsAndMirrors(const Grid &grid)
{
    // Each function maps a dot of the result back to the dot it is taken from. The first four keep
    // or mirror x and y; the last four also swap them. Together they are the four turns and the
    // four mirror images of the square.
    const std::function<std::pair<int, int>(int, int)> sources[] = {
        [](int x, int y) {
            return std::pair{x, y};
        },
        [](int x, int y) {
            return std::pair{7 - x, y};
        },
        [](int x, int y) {
            return std::pair{x, 7 - y};
        },
        [](int x, int y) {
            return std::pair{7 - x, 7 - y};
        },
        [](int x, int y) {
            return std::pair{y, x};
        },
        [](int x, int y) {
            return std::pair{7 - y, x};
        },
        [](int x, int y) {
            return std::pair{y, 7 - x};
        },
        [](int x, int y) {
            return std::pair{7 - y, 7 - x};
        },
    };
    std::vector<Grid> out;
    for (const auto &source : sources) {
        Grid turned{};
        for (int y = 0; y < kMatrixSize; ++y)
            for (int x = 0; x < kMatrixSize; ++x) {
                const auto [sx, sy] = source(x, y);
                turned[y][x] = grid[sy][sx];
            }
        out.push_back(turned);
    }
    return out;
}

} // namespace

TEST(Wiring, Seg7MasksOnTheBoard)
{
    struct Case {
        std::uint32_t editor;
        Wiring wiring;
        std::uint32_t board;
    };
    // Active-low inverts all eight bits (0x3F becomes 0xC0), and reverse moves bit i to bit 7 - i
    // (0x3F becomes 0xFC). With both, 0x06 reverses to 0x60 and then inverts to 0x9F.
    const Case cases[] = {
        {0x3F, kPlain, 0x3F},     {0x3F, kActiveLow, 0xC0}, {0x3F, kReverse, 0xFC},
        {0x3F, kBoth, 0x03},      {0x01, kReverse, 0x80},   {0x80, kReverse, 0x01},
        {0x00, kActiveLow, 0xFF}, {0xFF, kActiveLow, 0x00}, {0x06, kBoth, 0x9F},
        {0x3F, kColumns, 0x3F}, // a digit has no columns
    };
    for (const Case &c : cases)
        EXPECT_EQ(d1Mask(wired(bitsOf<D1Bits>(c.editor), c.wiring)), c.board)
            << c.editor << " active-low " << c.wiring.activeLow << " reverse " << c.wiring.reverse;
}

TEST(Wiring, Seg14InvertsAndReversesFifteenBitsNeverSixteen)
{
    struct Case {
        std::uint32_t editor;
        Wiring wiring;
        std::uint32_t board;
    };
    // Seg14 works on fifteen bits: reverse moves bit i to bit 14 - i, so 0x0040 (bit 6) becomes
    // 0x0100 (bit 8), and active-low flips against 0x7FFF. With both, 0x0001 reverses to 0x4000
    // and inverts to 0x3FFF.
    const Case cases[] = {
        {0x0000, kActiveLow, 0x7FFF}, {0x7FFF, kActiveLow, 0x0000},
        {0x003F, kActiveLow, 0x7FC0}, {0x0001, kReverse, 0x4000},
        {0x4000, kReverse, 0x0001},   {0x0040, kReverse, 0x0100},
        {0x0001, kBoth, 0x3FFF},      {0x7FFF, kReverse, 0x7FFF},
        {0x0080, kReverse, 0x0080}, // bit 7 is the middle of fifteen
    };
    for (const Case &c : cases)
        EXPECT_EQ(d2Mask(wired(bitsOf<D2Bits>(c.editor), c.wiring)), c.board) << c.editor;
    // Active-low never sets bit 15, so the binary text shows a leading 0 in sixteen digits.
    EXPECT_EQ(d2Text(wired(D2Bits{}, kActiveLow), OutputFormat::Hex), "0x7FFF");
    EXPECT_EQ(d2Text(wired(D2Bits{}, kActiveLow), OutputFormat::Bin), "0b0111111111111111");
}

TEST(Wiring, MatrixRowsColumnsAndBitOrder)
{
    using Rows = std::array<int, kMatrixSize>;
    struct Case {
        const char *what;
        Rows editor;
        Wiring wiring;
        Rows board;
    };
    // As columns, value i is column i with the top row in bit 7; reversing puts the top row in bit
    // 0. With everything, each column's 1 inverts to 254. For the A, column 1 is lit in rows 3 to
    // 6, which are bits 4 to 1, giving 0x1E.
    const Case cases[] = {
        {"top row, as rows", {255, 0, 0, 0, 0, 0, 0, 0}, kPlain, {255, 0, 0, 0, 0, 0, 0, 0}},
        {"top row, as columns: the top row is bit 7 of each column",
         {255, 0, 0, 0, 0, 0, 0, 0},
         kColumns,
         {128, 128, 128, 128, 128, 128, 128, 128}},
        {"top row, columns reversed: the top row is bit 0",
         {255, 0, 0, 0, 0, 0, 0, 0},
         kColumnsReversed,
         {1, 1, 1, 1, 1, 1, 1, 1}},
        {"top row, everything",
         {255, 0, 0, 0, 0, 0, 0, 0},
         kEverything,
         {254, 254, 254, 254, 254, 254, 254, 254}},
        {"left column, as columns",
         {128, 128, 128, 128, 128, 128, 128, 128},
         kColumns,
         {255, 0, 0, 0, 0, 0, 0, 0}},
        {"left column reversed: the left column is bit 0",
         {128, 128, 128, 128, 128, 128, 128, 128},
         kReverse,
         {1, 1, 1, 1, 1, 1, 1, 1}},
        {"third dot of the top row, as columns: third column, top bit",
         {32, 0, 0, 0, 0, 0, 0, 0},
         kColumns,
         {0, 0, 128, 0, 0, 0, 0, 0}},
        {"third dot of the second row, as columns",
         {0, 32, 0, 0, 0, 0, 0, 0},
         kColumns,
         {0, 0, 64, 0, 0, 0, 0, 0}},
        {"bottom right dot, active low",
         {0, 0, 0, 0, 0, 0, 0, 1},
         kActiveLow,
         {255, 255, 255, 255, 255, 255, 255, 254}},
        {"an A, as columns",
         {0x00, 0x18, 0x24, 0x42, 0x7E, 0x42, 0x42, 0x00},
         kColumns,
         {0x00, 0x1E, 0x28, 0x48, 0x48, 0x28, 0x1E, 0x00}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rowsOf(wired(matrixFromRows(c.editor), c.wiring)), c.board) << c.what;
}

TEST(Wiring, FromEndWritesTheOtherEndsValueFirst)
{
    using Rows = std::array<int, kMatrixSize>;
    // fromEnd writes the eight values in the opposite order, so the top row becomes the last
    // value. Combined with columns, the left column becomes the last value.
    const Rows topRow{255, 0, 0, 0, 0, 0, 0, 0};
    const Rows leftColumn{128, 128, 128, 128, 128, 128, 128, 128};
    EXPECT_EQ(rowsOf(wired(matrixFromRows(topRow), {.fromEnd = true})),
              (Rows{0, 0, 0, 0, 0, 0, 0, 255}));
    EXPECT_EQ(rowsOf(wired(matrixFromRows(leftColumn), {.columns = true})),
              (Rows{255, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(rowsOf(wired(matrixFromRows(leftColumn), {.columns = true, .fromEnd = true})),
              (Rows{0, 0, 0, 0, 0, 0, 0, 255}));
    // The top left dot: from the end it is the last value's left bit, or with --columns the
    // last column's top bit; reversed as well, the last value's bit 0.
    const Rows topLeft{128, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(rowsOf(wired(matrixFromRows(topLeft), {.reverse = true, .fromEnd = true})),
              (Rows{0, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(rowsOf(wired(matrixFromRows(topLeft), {.columns = true, .fromEnd = true})),
              (Rows{0, 0, 0, 0, 0, 0, 0, 128}));
}

// --columns, --reverse and --from-end: the board's values, drawn as rows, are the picture turned
// or mirrored, a different one of the eight for each combination.
TEST(Wiring, TheThreeMatrixSwitchesGiveTheEightOrientations)
{
    // The flag: no turn or mirror maps this picture onto itself, which the assertion below checks.
    const std::array<int, kMatrixSize> flag{0xF0, 0x80, 0xE0, 0x80, 0x80, 0x00, 0x00, 0x01};
    const std::vector<Grid> expected = turnsAndMirrors(gridOf(flag));
    ASSERT_EQ(std::set<Grid>(expected.begin(), expected.end()).size(), 8u)
        << "the picture must differ in each orientation";
    std::set<Grid> seen;
    for (int flags = 0; flags < 8; ++flags) {
        // The three switches give eight combinations. Each must produce one of the eight
        // orientations, and eight distinct results mean each orientation is reached exactly once.
        const Wiring wiring{
            .reverse = (flags & 1) != 0, .columns = (flags & 2) != 0, .fromEnd = (flags & 4) != 0};
        const Grid board = gridOf(rowsOf(wired(matrixFromRows(flag), wiring)));
        EXPECT_NE(std::find(expected.begin(), expected.end(), board), expected.end()) << flags;
        seen.insert(board);
    }
    EXPECT_EQ(seen.size(), 8u);
}

TEST(Wiring, OrdersPlaceEachElementAtItsBit)
{
    // The i-th of an order is the board's bit N - 1 - i.
    const Seg7Order max7219 = seg7Order("dp,a,b,c,d,e,f,g");
    for (int element = 0; element < kD1Segments; ++element) {
        D1Bits one{};
        one[element] = kLit;
        // In this order a, element 0, is the second name, so it lands on bit 8 - 1 - 1 = 6.
        const int expectedBit = element == 7 ? 7 : 6 - element; // DP 7, A 6 ... G 0
        EXPECT_EQ(d1Mask(ordered(one, max7219)), 1u << expectedBit) << element;
        EXPECT_EQ(unordered(ordered(one, max7219), max7219), one) << element;
    }
    // Column 1 is eighth in this order, so it lands on bit 8 - 1 - 7 = 0 and row 2 becomes 1.
    const ColumnOrder ht16k33{0, 7, 6, 5, 4, 3, 2, 1};
    MatrixBits dot{};
    dot[1][2] = kLit; // column 1 of row 2
    EXPECT_EQ(rowsOf(ordered(dot, ht16k33)),
              (std::array<int, kMatrixSize>{0, 0, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(unordered(ordered(dot, ht16k33), ht16k33), dot);
}

TEST(Wiring, BoardTextIsTheFormattersTextOfTheWiredState)
{
    // 0x3F lights a to f, which this order places on bits 6 to 1, giving 0x7E.
    const D1Bits zero = bitsOf<D1Bits>(0x3F);
    Wiring max7219;
    max7219.seg7 = seg7Order("dp,a,b,c,d,e,f,g");
    EXPECT_EQ(boardText(zero, max7219, OutputFormat::Hex), "0x7E");
    EXPECT_EQ(boardText(zero, max7219, OutputFormat::Bin), "0b01111110");
    // The 1 inverted against fifteen bits gives 0x7FFE, which is 32766.
    EXPECT_EQ(boardText(bitsOf<D2Bits>(1), kActiveLow, OutputFormat::Dec), "32766");
    EXPECT_EQ(boardText(matrixFromRows({128, 0, 0, 0, 0, 0, 0, 0}), kColumns, OutputFormat::Hex),
              "0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00");
}

TEST(Wiring, EachTransformUndoesItself)
{
    // Every seg7 value and every 15-bit seg14 value is checked; matrices are sampled with a fixed
    // seed.
    for (std::uint32_t v = 0; v < 256; ++v) {
        const D1Bits d1 = bitsOf<D1Bits>(v);
        ASSERT_EQ(activeLow(activeLow(d1)), d1) << v;
        ASSERT_EQ(reversed(reversed(d1)), d1) << v;
    }
    for (std::uint32_t v = 0; v < 32768; ++v) {
        const D2Bits d2 = bitsOf<D2Bits>(v);
        ASSERT_EQ(activeLow(activeLow(d2)), d2) << v;
        ASSERT_EQ(reversed(reversed(d2)), d2) << v;
    }
    std::mt19937 random(14);
    for (int i = 0; i < 1000; ++i) {
        std::array<int, kMatrixSize> rows{};
        for (int &row : rows)
            row = static_cast<int>(random() & 0xFF);
        const MatrixBits m = matrixFromRows(rows);
        ASSERT_EQ(activeLow(activeLow(m)), m);
        ASSERT_EQ(reversed(reversed(m)), m);
        ASSERT_EQ(transposed(transposed(m)), m);
        ASSERT_EQ(fromEnd(fromEnd(m)), m);
    }
}

TEST(Wiring, UnwiredReadsTheBoardBackInEveryCombination)
{
    std::mt19937 random(7);
    // For every order and every switch combination, 200 random masks per display must read back
    // exactly, and a failure prints the order's names.
    for (const Wiring &wiring : everyWiring()) {
        for (int i = 0; i < 200; ++i) {
            const auto d1 = bitsOf<D1Bits>(random() & 0xFF);
            const auto d2 = bitsOf<D2Bits>(random() & 0x7FFF);
            std::array<int, kMatrixSize> rows{};
            for (int &row : rows)
                row = static_cast<int>(random() & 0xFF);
            const MatrixBits m = matrixFromRows(rows);
            ASSERT_EQ(unwired(wired(d1, wiring), wiring), d1) << segmentNames(wiring.seg7);
            ASSERT_EQ(unwired(wired(d2, wiring), wiring), d2) << segmentNames(wiring.seg14);
            ASSERT_EQ(unwired(wired(m, wiring), wiring), m) << columnNames(wiring.matrix);
        }
    }
}

TEST(Wiring, ABoardMaskReadsAsWhatItLights)
{
    // A common-anode board lights a 0 with 0xC0.
    EXPECT_EQ(d1Mask(unwired(bitsOf<D1Bits>(0xC0), kActiveLow)), 0x3Fu);
    // With the rows reversed and inverted, 0x7F lights only the top row's left dot.
    std::array<int, kMatrixSize> board{};
    // Inverting leaves 0x01 in the first row and zeros elsewhere, and reversing the bits turns
    // that 0x01 into 0x80.
    board.fill(0xFF);
    board[0] = 0xFE;
    EXPECT_EQ(rowsOf(unwired(matrixFromRows(board), kBoth)),
              (std::array<int, kMatrixSize>{128, 0, 0, 0, 0, 0, 0, 0}));
}

// A wiring keeps the matrix's rows exactly when wiring a matrix with no symmetry changes nothing:
// quillet-mask then writes the rows without wiring them.
TEST(Wiring, KeepsMatrixRowsOnlyWhenNothingMoves)
{
    // The rows of a picture chosen to differ under the turns, mirrors and inversion above; the
    // test takes wiring to leave it equal as the sign that the wiring moves nothing.
    const MatrixBits lopsided = matrixFromRows({0x80, 0x41, 0x22, 0x10, 0x0C, 0x03, 0x00, 0x01});
    int keeping = 0;
    for (const Wiring &wiring : everyWiring()) {
        const bool keeps = keepsMatrixRows(wiring);
        EXPECT_EQ(keeps, wired(lopsided, wiring) == lopsided) << columnNames(wiring.matrix);
        // Counts the wirings that keep the rows, for the total checked below.
        keeping += keeps ? 1 : 0;
    }
    // Without a switch: the editor's order, the MAX7219's (the same for rows) and the TM1637's,
    // which drives no matrix and leaves it in the editor's order.
    EXPECT_EQ(keeping, 3);
}
