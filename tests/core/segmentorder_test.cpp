// Segment lists: every well-formed spelling, every fault with the message that names it, and the
// orders written back as names.
#include "core/glyphs.h"
#include "core/segmentorder.h"
#include "core/wiring.h"
#include "tests/support/testdisplays.h"

#include <gtest/gtest.h>

using namespace quillet;

// Each entry is the index of the segment named at that place (a to g as 0 to 6, dp as 7), and the
// first name stands for the most significant bit; for example "a,f,b,g,c,dp,d,e" gives {0, 5, 1,
// 6, 2, 7, 3, 4}.
TEST(SegmentOrder, ListsFromTheMostSignificantBitDown)
{
    struct Case {
        std::string_view list;
        Seg7Order order;
    };
    const Case cases[] = {
        {"dp,g,f,e,d,c,b,a", kEditorSeg7Order},
        {"dp,a,b,c,d,e,f,g", {7, 0, 1, 2, 3, 4, 5, 6}},
        {"DP, A, B, C, D, E, F, G", {7, 0, 1, 2, 3, 4, 5, 6}}, // any case, blanks around names
        {"a,b,c,d,e,f,g,dp", {0, 1, 2, 3, 4, 5, 6, 7}},
        {" a ,\tf,b,g,c,dp,d,e ", {0, 5, 1, 6, 2, 7, 3, 4}},
    };
    for (const Case &c : cases) {
        // Zeroed before each read, so the comparison below shows that readSeg7Order filled the
        // order.
        Seg7Order order{};
        // A nullopt result means the list had no fault.
        EXPECT_EQ(readSeg7Order(c.list, order), std::nullopt) << c.list;
        EXPECT_EQ(order, c.order) << c.list;
    }
    Seg14Order order14{};
    // For seg14 the indices run a to f as 0 to 5, g1 6, g2 7, h to n 8 to 13 and dp 14.
    EXPECT_EQ(readSeg14Order("a,b,c,d,e,f,g1,g2,h,j,k,l,m,n,dp", order14), std::nullopt);
    EXPECT_EQ(order14, (Seg14Order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    // seg14Order returns the order itself rather than a fault, so it is given a list known to be
    // good.
    EXPECT_EQ(seg14Order("dp,n,m,l,k,j,h,g2,g1,f,e,d,c,b,a"), kEditorSeg14Order);
}

// A board wired A, F, B, G, C, DP, D, E from bit 7 down lights a 0 with 0xEB.
TEST(SegmentOrder, AnyBoardsDigitsFromItsList)
{
    Seg7Order order{};
    ASSERT_EQ(readSeg7Order("a,f,b,g,c,dp,d,e", order), std::nullopt);
    Wiring wiring;
    wiring.seg7 = order;
    // glyphMask yields an optional mask, dereferenced here because '0' has a glyph on seg7.
    const auto zero = test::bitsOf<D1Bits>(*glyphMask(Display::Seg7, U'0'));
    // A 0 lights a, b, c, d, e and f; from bit 7 down the list reads a=1, f=1, b=1, g=0, c=1,
    // dp=0, d=1, e=1, which is 11101011, or 0xEB.
    EXPECT_EQ(d1Mask(wired(zero, wiring)), 0xEBu);
    // unwired undoes wired for the same wiring, giving back the glyph's own bits.
    EXPECT_EQ(unwired(wired(zero, wiring), wiring), zero);
}

TEST(SegmentOrder, FaultsSayWhichNameIsWrong)
{
    // Empty names are faults wherever they appear: an empty list, a doubled comma, a trailing
    // comma. A repeat is found in any case and quoted as written. Missing names are listed in
    // segment order, joined with commas and a final "and".
    const std::pair<std::string_view, std::string> seg7Cases[] = {
        {"dp,a,b,c,d,e,f,x", "unknown segment 'x' (seg7 has a b c d e f g dp)"},
        {"dp,a,b,c,d,e,f,g1", "unknown segment 'g1' (seg7 has a b c d e f g dp)"},
        {"", "unknown segment '' (seg7 has a b c d e f g dp)"},
        {"dp,a,,b,c,d,e,f,g", "unknown segment '' (seg7 has a b c d e f g dp)"},
        {"dp,a,b,c,d,e,f,g,", "unknown segment '' (seg7 has a b c d e f g dp)"},
        {"dp,a,b,A,c,d,e,f,g",
         "segment 'A' is named twice (seg7 takes each of a b c d e f g dp once)"},
        {"dp,a,b,c,d,e,f", "missing g (seg7 takes each of a b c d e f g dp once)"},
        {"a,b,c,d,e,f", "missing g and dp (seg7 takes each of a b c d e f g dp once)"},
        {"dp,a,b,c,d", "missing e, f and g (seg7 takes each of a b c d e f g dp once)"},
        {"dp,g,f,e", "missing a, b, c and d (seg7 takes each of a b c d e f g dp once)"},
    };
    for (const auto &[list, message] : seg7Cases) {
        // Starting from a known order and checking it afterwards proves that a faulty list leaves
        // the output untouched.
        Seg7Order order = kEditorSeg7Order;
        EXPECT_EQ(readSeg7Order(list, order), message) << list;
        EXPECT_EQ(order, kEditorSeg7Order) << "a faulty list changed the order: " << list;
    }
    Seg14Order order14{};
    // Plain g is not a seg14 name; only g1 and g2 are.
    EXPECT_EQ(readSeg14Order("dp,n,m,l,k,j,h,g,f,e,d,c,b,a", order14),
              "unknown segment 'g' (seg14 has a b c d e f g1 g2 h j k l m n dp)");
    EXPECT_EQ(readSeg14Order("dp,n,m,l,k,j,h,g2,f,e,d,c,b,a", order14),
              "missing g1 (seg14 takes each of a b c d e f g1 g2 h j k l m n dp once)");
}

TEST(SegmentOrder, OrdersWrittenBackAsNames)
{
    // Names are written lower case, separated by spaces, in the order's own sequence, whatever
    // case the list used.
    EXPECT_EQ(segmentNames(seg7Order("DP,A,B,C,D,E,F,G")), "dp a b c d e f g");
    EXPECT_EQ(segmentNames(kEditorSeg14Order), "dp n m l k j h g2 g1 f e d c b a");
    // The matrix's column order is named x0 to x7.
    EXPECT_EQ(columnNames(kEditorColumnOrder), "x0 x1 x2 x3 x4 x5 x6 x7");
}
