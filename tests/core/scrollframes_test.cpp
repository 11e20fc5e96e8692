// Scrolling text: the text's columns, the number of frames, the first and the last frame, every
// frame in between as a window onto the text, and the chain's order of modules.
#include "core/builtinfont.h"
#include "core/scrollframes.h"

#include <gtest/gtest.h>

using namespace quillet;

namespace {

using Columns = std::vector<GlyphColumn>;

// "a" is one full column, "b" the top dot then the bottom dot, "c" three blank columns.
ColumnFont smallFont()
{
    ColumnFont font;
    font.columns = {0xFF, 0x01, 0x80, 0, 0, 0};
    font.glyphs = {{U'a', 0, 1}, {U'b', 1, 2}, {U'c', 3, 3}};
    return font;
}

Columns columnsOf(std::u32string_view text, const ColumnFont &font, int spacing)
{
    auto columns = textColumns(text, font, spacing);
    if (auto *unknown = std::get_if<UnknownCharacter>(&columns)) {
        ADD_FAILURE() << "no glyph at position " << unknown->position;
        return {};
    }
    return std::get<Columns>(columns);
}

// The display's columns, left to right, read back from a frame's modules.
Columns displayColumns(const FrameModules &modules, ChainStart chain)
{
    Columns columns(modules.size() * kMatrixSize, 0);
    for (std::size_t module = 0; module < modules.size(); ++module) {
        const std::size_t place = chain == ChainStart::Left ? module : modules.size() - 1 - module;
        for (int x = 0; x < kMatrixSize; ++x)
            for (int row = 0; row < kMatrixSize; ++row)
                if (modules[module][std::size_t(row)] & (0x80 >> x))
                    columns[place * kMatrixSize + std::size_t(x)] |= GlyphColumn(1u << row);
    }
    return columns;
}

} // namespace

TEST(ScrollFrames, TheTextIsItsGlyphsWithTheSpacingBetweenThem)
{
    const ColumnFont font = smallFont();
    EXPECT_EQ(columnsOf(U"a", font, 2), (Columns{0xFF}));
    EXPECT_EQ(columnsOf(U"ab", font, 0), (Columns{0xFF, 0x01, 0x80}));
    EXPECT_EQ(columnsOf(U"ab", font, 1), (Columns{0xFF, 0, 0x01, 0x80}));
    EXPECT_EQ(columnsOf(U"aca", font, 2), (Columns{0xFF, 0, 0, 0, 0, 0, 0, 0, 0xFF}));

    const auto unknown = textColumns(U"abXa", font, 1);
    ASSERT_TRUE(std::holds_alternative<UnknownCharacter>(unknown));
    EXPECT_EQ(std::get<UnknownCharacter>(unknown), (UnknownCharacter{U'X', 3}));
}

TEST(ScrollFrames, FrameCountsFromFirstColumnAtTheRightToLastColumnAtTheLeft)
{
    struct Case {
        std::uint64_t text;
        int modules, step;
        std::uint64_t frames;
    };
    const Case cases[] = {
        {1, 1, 1, 8},     // one column crosses eight
        {4, 1, 1, 11},    // T + 8N - 1
        {4, 4, 1, 35},    //
        {100, 2, 1, 115}, //
        {4, 1, 2, 6},     // offsets 0, 2, 4, 6, 8, 10: the last is exactly 10
        {4, 1, 3, 5},     // offsets 0, 3, 6, 9 and then 10
        {4, 1, 10, 2},    // 0 and 10
        {4, 1, 11, 2},    // 0, then at once the last
        {0, 1, 1, 0},     // no text, no frames
    };
    for (const Case &c : cases)
        EXPECT_EQ(scrollFrameCount(c.text, {.modules = c.modules, .step = c.step}), c.frames)
            << c.text << " columns, " << c.modules << " modules, step " << c.step;
}

TEST(ScrollFrames, TheFirstAndTheLastFrame)
{
    const Columns text = columnsOf(U"ab", smallFont(), 1); // 0xFF, 0, 0x01, 0x80
    const auto frames = scrollFrames(text, {.modules = 1});
    ASSERT_EQ(frames.size(), 11u);
    ASSERT_EQ(frames.front().size(), 1u);
    // The full first column in the rightmost column: bit 0 of every row.
    EXPECT_EQ(frames.front()[0], (MatrixRows{1, 1, 1, 1, 1, 1, 1, 1}));
    // The last column, its bottom dot, in the leftmost column: bit 7 of the bottom row.
    EXPECT_EQ(frames.back()[0], (MatrixRows{0, 0, 0, 0, 0, 0, 0, 0x80}));
}

// Every frame of several texts, displays and steps against the window it must show.
TEST(ScrollFrames, EachFrameShowsTheTextMovedByTheStep)
{
    const Columns text = columnsOf(U"HELLO, world", builtinFont(), 1);
    for (const int modules : {1, 3}) {
        for (const int step : {1, 2, 5, 8}) {
            for (const ChainStart chain : {ChainStart::Left, ChainStart::Right}) {
                const ScrollOptions options{modules, step, chain};
                const auto frames = scrollFrames(text, options);
                ASSERT_EQ(frames.size(), scrollFrameCount(text.size(), options));
                const std::int64_t width = modules * kMatrixSize;
                const std::int64_t last = std::int64_t(text.size()) + width - 2;
                for (std::size_t k = 0; k < frames.size(); ++k) {
                    const std::int64_t offset =
                        std::min<std::int64_t>(std::int64_t(k) * step, last);
                    Columns expected(std::size_t(width), 0);
                    for (std::int64_t x = 0; x < width; ++x) {
                        const std::int64_t j = x - (width - 1) + offset;
                        if (j >= 0 && j < std::int64_t(text.size()))
                            expected[std::size_t(x)] = text[std::size_t(j)];
                    }
                    ASSERT_EQ(displayColumns(frames[k], chain), expected)
                        << "frame " << k << ", " << modules << " modules, step " << step
                        << (chain == ChainStart::Left ? ", left-first" : ", right-first");
                }
            }
        }
    }
}

TEST(ScrollFrames, RightFirstChainsListTheModulesFromTheRight)
{
    const Columns text{0xFF};
    const auto left = scrollFrames(text, {.modules = 2});
    const auto right = scrollFrames(text, {.modules = 2, .chain = ChainStart::Right});
    // Frame 0: the column in the right module's last column.
    EXPECT_EQ(left.front()[1], (MatrixRows{1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(left.front()[0], MatrixRows{});
    EXPECT_EQ(right.front()[0], (MatrixRows{1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(right.front()[1], MatrixRows{});
}

TEST(ScrollFrames, LimitsOfFramesAndModules)
{
    const PictureLimits limits{.mostFrames = 11, .mostModules = 22};
    EXPECT_EQ(scrollBeyondLimits(4, {.modules = 1}, limits), std::nullopt);
    EXPECT_EQ(
        scrollBeyondLimits(5, {.modules = 1}, limits),
        "the text scrolls in 12 frames, beyond the limit of 11 (a larger --step takes fewer)");
    EXPECT_EQ(scrollBeyondLimits(5, {.modules = 1, .step = 2}, limits), std::nullopt);
    EXPECT_EQ(scrollBeyondLimits(1, {.modules = 2, .step = 2}, limits), std::nullopt); // 8 frames
    EXPECT_EQ(scrollBeyondLimits(1, {.modules = 3, .step = 3}, limits),
              "the text scrolls in 9 frames of 3 modules, beyond the limit of 22 modules in all");
    // The defaults: a thousand characters over four modules fit.
    EXPECT_EQ(scrollBeyondLimits(6000, {.modules = 4}), std::nullopt);
}
