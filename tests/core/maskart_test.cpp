// Text art: the drawings of known patterns, and every segment visible lit and dark.
#include "core/maskart.h"
#include "core/utf8.h"
#include "tests/support/testdisplays.h"

#include <gtest/gtest.h>

#include <set>

using namespace quillet;
using test::litSegments;
using test::matrixFromRows;
using test::bitsOf;

namespace {

std::u32string cells(const std::string &art)
{
    return decodeUtf8(art).characters;
}

// The character cells where two drawings of the same size differ.
std::set<std::size_t> differences(const std::u32string &a, const std::u32string &b)
{
    std::set<std::size_t> out;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            out.insert(i);
    return out;
}

bool hasTrailingBlank(const std::string &art)
{
    return art.find(" \n") != std::string::npos;
}

} // namespace

// Bits 0 to 5 and bit 7 are set in 0xBF and bit 6 is clear. So six strokes are drawn lit, the
// middle row is dotted as unlit, and the point is lit after the bottom line.
TEST(MaskArt, Seg7ZeroWithItsPoint)
{
    const D1Bits zeroPoint = bitsOf<D1Bits>(0xBF);
    EXPECT_EQ(seg7Art(zeroPoint, ArtStyle::Ascii), " -----\n"
                                                   "|     |\n"
                                                   "|     |\n"
                                                   " .....\n"
                                                   "|     |\n"
                                                   "|     |\n"
                                                   " -----  o\n");
    // The Unicode style puts its heavy strokes and middle dots in the same cells as the ASCII
    // dashes, bars and dots, so both styles share one layout.
    EXPECT_EQ(seg7Art(zeroPoint, ArtStyle::Unicode), " ━━━━━\n"
                                                     "┃     ┃\n"
                                                     "┃     ┃\n"
                                                     " ·····\n"
                                                     "┃     ┃\n"
                                                     "┃     ┃\n"
                                                     " ━━━━━  ●\n");
}

TEST(MaskArt, Seg14DrawsEachDiagonalWhereItSits)
{
    // H and N lean like "\", K and L like "/": an X, plus M below the centre.
    const D2Bits x = litSegments<D2Bits>({8, 10, 11, 13});
    // Each "\\" in the literal is a single backslash cell. The point after the bottom row stays a
    // dot because segment 14 is not lit here.
    EXPECT_EQ(seg14Art(x, ArtStyle::Ascii), " .....\n"
                                            ".\\ . /.\n"
                                            ". \\./ .\n"
                                            " .. ..\n"
                                            ". /.\\ .\n"
                                            "./ . \\.\n"
                                            " .....  .\n");
    const D2Bits k = litSegments<D2Bits>({4, 5, 6, 10, 13}); // E, F, G1, K, N
    // G1 fills only the left half of the middle row. The lit K sits top right as ╱ and the lit N
    // sits bottom right as ╲, and every other segment stays dotted.
    EXPECT_EQ(seg14Art(k, ArtStyle::Unicode), " ·····\n"
                                              "┃· · ╱·\n"
                                              "┃ ··╱ ·\n"
                                              " ━━ ··\n"
                                              "┃ ··╲ ·\n"
                                              "┃· · ╲·\n"
                                              " ·····  ·\n");
}

// Lighting one segment changes some cells of the dark drawing and no other segment's cells.
TEST(MaskArt, EverySegmentHasCellsOfItsOwn)
{
    // Both styles go through the same checks. The seen set is cleared between the 7-segment and
    // 14-segment drawings, so cells must be unique only within one drawing.
    for (const ArtStyle style : {ArtStyle::Unicode, ArtStyle::Ascii}) {
        std::set<std::size_t> seen;
        const std::u32string dark7 = cells(seg7Art(D1Bits{}, style));
        for (int k = 0; k < kD1Segments; ++k) {
            const std::u32string lit = cells(seg7Art(litSegments<D1Bits>({k}), style));
            // The size is asserted before the comparison because differences indexes b at every
            // position of a.
            ASSERT_EQ(lit.size(), dark7.size()) << k; // a lit stroke is one cell, as a dark one
            const auto changed = differences(lit, dark7);
            EXPECT_FALSE(changed.empty()) << "seg7 segment " << k;
            for (std::size_t cell : changed)
                EXPECT_TRUE(seen.insert(cell).second) << "seg7 segment " << k;
        }
        seen.clear();
        const std::u32string dark14 = cells(seg14Art(D2Bits{}, style));
        for (int k = 0; k < kD2Segments; ++k) {
            const std::u32string lit = cells(seg14Art(litSegments<D2Bits>({k}), style));
            ASSERT_EQ(lit.size(), dark14.size()) << k;
            const auto changed = differences(lit, dark14);
            EXPECT_FALSE(changed.empty()) << "seg14 segment " << k;
            for (std::size_t cell : changed)
                EXPECT_TRUE(seen.insert(cell).second) << "seg14 segment " << k;
        }
    }
}

TEST(MaskArt, NoLineEndsInABlank)
{
    for (const ArtStyle style : {ArtStyle::Unicode, ArtStyle::Ascii}) {
        // All 256 masks of the 8-bit digit are drawn in both styles.
        for (std::uint32_t v = 0; v < 256; ++v)
            ASSERT_FALSE(hasTrailingBlank(seg7Art(bitsOf<D1Bits>(v), style))) << v;
        // Stepping by 7 draws 4682 of the 32768 fifteen-bit masks rather than all of them.
        for (std::uint32_t v = 0; v < 32768; v += 7)
            ASSERT_FALSE(hasTrailingBlank(seg14Art(bitsOf<D2Bits>(v), style))) << v;
    }
}

TEST(MaskArt, MatrixIsEightLinesOfEightCells)
{
    // The high bit of a row is its left column. The top row 0x80 lights the top-left dot and the
    // bottom row 0x01 lights the bottom-right one.
    const MatrixBits corners = matrixFromRows({0x80, 0, 0, 0, 0, 0, 0, 0x01});
    // Cells are joined by single spaces and no line ends in a space, so each line is 15 characters
    // for 8 cells.
    EXPECT_EQ(matrixArt(corners, ArtStyle::Ascii), "# . . . . . . .\n"
                                                   ". . . . . . . .\n"
                                                   ". . . . . . . .\n"
                                                   ". . . . . . . .\n"
                                                   ". . . . . . . .\n"
                                                   ". . . . . . . .\n"
                                                   ". . . . . . . .\n"
                                                   ". . . . . . . #\n");
    // Each row byte is read from its high bit at the left. For example, 0x66 is 01100110, which is
    // the second line's "· ● ● · · ● ● ·".
    const MatrixBits heart = matrixFromRows({0x00, 0x66, 0xFF, 0xFF, 0x7E, 0x3C, 0x18, 0x00});
    EXPECT_EQ(matrixArt(heart, ArtStyle::Unicode), "· · · · · · · ·\n"
                                                   "· ● ● · · ● ● ·\n"
                                                   "● ● ● ● ● ● ● ●\n"
                                                   "● ● ● ● ● ● ● ●\n"
                                                   "· ● ● ● ● ● ● ·\n"
                                                   "· · ● ● ● ● · ·\n"
                                                   "· · · ● ● · · ·\n"
                                                   "· · · · · · · ·\n");
}
