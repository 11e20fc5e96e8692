// Text across multi-digit boards, against the boards' documented habits: MAX7219 8-digit modules
// take the rightmost digit first, 6-digit TM1637 boards the order 2,1,0,5,4,3, TM1637 clocks
// light the colon by the second digit's point, and Adafruit's HT16K33 backpack keeps it in a
// value of its own between the second and the third digit.
#include "core/digitstring.h"

#include <gtest/gtest.h>

using namespace quillet;

namespace {

using Values = std::vector<std::uint32_t>;

// Builds a board on the wiring looked up by name. An empty digit count and an empty order leave
// the text's own count and its natural order, and alignment defaults to right.
DigitBoard boardOf(std::string_view wiring, std::optional<int> digits = std::nullopt,
                   Alignment alignment = Alignment::Right,
                   std::optional<DigitOrder> order = std::nullopt)
{
    return {digits, alignment, std::move(order), namedWiring(wiring)};
}

std::variant<Values, std::string> spelled(const DigitBoard &board, std::u32string_view text,
                                          Display digit = Display::Seg7)
{
    // A board without a wiring, like the one built from {} below, gets a default Wiring and has no
    // colon. That is why ':' is refused there with the same reason as under editor.
    const Wiring wiring = board.wiring ? withOrdersOf(*board.wiring, {}) : Wiring{};
    return digitBoardValues(digit, text, board, wiring);
}

DigitOrder listOrder(std::vector<int> positions)
{
    // false marks a listed order; DigitOrder{true, {}} is reverse, with no list.
    return {false, std::move(positions)};
}

} // namespace

TEST(DigitString, BoardsGetTheirDigitsInTheirOrder)
{
    struct Case {
        const char *what;
        DigitBoard board;
        std::u32string text;
        Values values;
    };
    // Under editor, '1' is 0x06, '2' 0x5B, '3' 0x4F and '4' 0x66, as the cases here show. A point
    // adds bit 7, so 3.14 gives 0x4F | 0x80 = 0xCF, and four digits put one unlit 0x00 before it.
    // In an order list, value k shows text digit order[k]: 2,1,0,5,4,3 on 123456 gives
    // 3,2,1,6,5,4. The max7219 wiring puts segments on other bits, so its '1' is 0x30.
    const Case cases[] = {
        {"one value per digit, as text always wrote", boardOf("editor"), U"12", {0x06, 0x5B}},
        {"a number right-aligned, unlit digits before it",
         boardOf("editor", 4),
         U"42",
         {0x00, 0x00, 0x66, 0x5B}},
        {"--align left puts the unlit digits after the text",
         boardOf("editor", 4, Alignment::Left),
         U"42",
         {0x66, 0x5B, 0x00, 0x00}},
        {"a point shares its digit, so 3.14 fills three",
         boardOf("editor", 4),
         U"3.14",
         {0x00, 0xCF, 0x06, 0x66}},
        {"exactly as many digits as the text", boardOf("editor", 2), U"42", {0x66, 0x5B}},
        // LedControl writes a number from digit 0, the rightmost, in no-decode order.
        {"MAX7219 8 digits: the rightmost digit first",
         boardOf("max7219", 8, Alignment::Right, DigitOrder{true, {}}),
         U"12345678",
         {0x7F, 0x70, 0x5F, 0x5B, 0x33, 0x79, 0x6D, 0x30}},
        {"MAX7219: a short number still starts at the right",
         boardOf("max7219", 8, Alignment::Right, DigitOrder{true, {}}),
         U"42",
         {0x6D, 0x33, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        // TM1637TinyDisplay's 6-digit map: the third digit is written first.
        {"TM1637 6 digits: 2,1,0,5,4,3",
         boardOf("tm1637", 6, Alignment::Right, listOrder({2, 1, 0, 5, 4, 3})),
         U"123456",
         {0x4F, 0x5B, 0x06, 0x7D, 0x6D, 0x66}},
        {"an order without --digits orders the text's own digits",
         boardOf("editor", std::nullopt, Alignment::Right, listOrder({1, 2, 0})),
         U"123",
         {0x5B, 0x4F, 0x06}},
    };
    // Whole variants are compared, so a refusal, which comes back as a string, fails the case as
    // well.
    for (const Case &c : cases)
        EXPECT_EQ(spelled(c.board, c.text), (std::variant<Values, std::string>(c.values)))
            << c.what;
}

TEST(DigitString, TheColonIsLitAsTheBoardWiresIt)
{
    struct Case {
        const char *what;
        DigitBoard board;
        std::u32string text;
        Values values;
    };
    // TM1637 lights bit 7 of the digit before ':', so '2' becomes 0x5B | 0x80 = 0xDB. A '.' after
    // that colon cannot share the point the colon took, so it gets a digit of its own, 0x80.
    // HT16K33 adds a fifth value at index 2, 0x02 with a colon and 0 without, but only when four
    // digits are in play. With reverse, 12:34 becomes 4,3, the colon value, then 2,1.
    const Case cases[] = {
        // The clock boards: bit 7 of the second digit.
        {"TM1637: the point of the digit before it",
         boardOf("tm1637"),
         U"12:34",
         {0x06, 0x5B | 0x80, 0x4F, 0x66}},
        {"TM1637: a right-aligned time keeps its colon on its digit",
         boardOf("tm1637", 4),
         U"2:05",
         {0x00, 0x5B | 0x80, 0x3F, 0x6D}},
        {"TM1637: a point after the colon takes a digit of its own",
         boardOf("tm1637"),
         U"1:.",
         {0x06 | 0x80, 0x80}},
        // The backpack's buffer: digits 0 and 1, the colon (0x02), digits 3 and 4.
        {"HT16K33: the colon's own value",
         boardOf("ht16k33"),
         U"12:34",
         {0x06, 0x5B, 0x02, 0x4F, 0x66}},
        {"HT16K33 with four digits and no colon: its value dark",
         boardOf("ht16k33", 4),
         U"1234",
         {0x06, 0x5B, 0x00, 0x4F, 0x66}},
        {"HT16K33: padding counts in the colon's place",
         boardOf("ht16k33", 4),
         U":05",
         {0x00, 0x00, 0x02, 0x3F, 0x6D}},
        {"HT16K33 without --digits and without a colon: digits only",
         boardOf("ht16k33"),
         U"12",
         {0x06, 0x5B}},
        {"HT16K33 with another count of digits: no colon value",
         boardOf("ht16k33", 6),
         U"12",
         {0, 0, 0, 0, 0x06, 0x5B}},
        {"HT16K33: the digits take their order, the colon keeps its place",
         boardOf("ht16k33", 4, Alignment::Right, DigitOrder{true, {}}),
         U"12:34",
         {0x66, 0x4F, 0x02, 0x5B, 0x06}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(spelled(c.board, c.text), (std::variant<Values, std::string>(c.values)))
            << c.what;
}

// The fourteen-segment digit draws ':' itself, whatever the wiring.
TEST(DigitString, Seg14DrawsItsOwnColon)
{
    const Values colon{0x1200}; // J and M
    // Under editor, the seg14 colon is a digit of its own, with the value 0x1200.
    EXPECT_EQ(spelled(boardOf("editor"), U":", Display::Seg14),
              (std::variant<Values, std::string>(colon)));
    const Values four{0x0406, 0x1200, 0x00DB, 0x0000}; // 1 with its flag
    // Even under ht16k33 with four digits, seg14 spells the colon as a digit rather than a colon
    // value. That gives four values, the colon second, then 2 and one unlit digit because the text
    // is left-aligned.
    EXPECT_EQ(spelled(boardOf("ht16k33", 4, Alignment::Left), U"1:2", Display::Seg14),
              (std::variant<Values, std::string>(four)));
}

TEST(DigitString, TextsTheBoardCannotShowAreRefusedWithTheReason)
{
    struct Case {
        DigitBoard board;
        std::u32string text;
        std::string message;
    };
    // Digits are counted as the text needs them, with a point sharing its digit, so 1.2 needs two.
    // Positions count characters from 1, so in 12:3# the '#' is at 5. The ht16k33 colon must
    // follow exactly the second of four digits.
    const Case cases[] = {
        {boardOf("editor", 4), U"12345", "the text needs 5 digits; --digits gives 4"},
        {boardOf("editor", 1), U"1.2", "the text needs 2 digits; --digits gives 1"},
        {boardOf("editor"), U"12:34",
         "no seg7 glyph for \":\" at position 3; a colon lights only in a wiring that has one "
         "(tm1637 or ht16k33)"},
        {{},
         U"1:2",
         "no seg7 glyph for \":\" at position 2; a colon lights only in a wiring that has one "
         "(tm1637 or ht16k33)"},
        {boardOf("max7219"), U"1:2",
         "no seg7 glyph for \":\" at position 2; a colon lights only in a wiring that has one "
         "(tm1637 or ht16k33)"},
        {boardOf("tm1637"), U"12:3#", "no seg7 glyph for \"#\" at position 5"},
        {boardOf("tm1637"), U":12",
         "the colon at position 1 has no digit before it, whose point it would light with "
         "--wiring tm1637"},
        {boardOf("tm1637"), U"1.:2",
         "the colon at position 3 would light the point of the digit before it, which is lit "
         "already"},
        {boardOf("tm1637"), U"1::2",
         "the colon at position 3 would light the point of the digit before it, which is lit "
         "already"},
        {boardOf("ht16k33"), U"1:234",
         "the colon of --wiring ht16k33 follows digit 2; in this text it follows digit 1"},
        {boardOf("ht16k33", 4, Alignment::Left), U":12",
         "the colon of --wiring ht16k33 follows digit 2; in this text it comes first"},
        {boardOf("ht16k33"), U"1:2",
         "the colon of --wiring ht16k33 lies among its 4 digits; the text has 2 digits "
         "(--digits 4 pads it)"},
        {boardOf("ht16k33", 6), U"12:34",
         "the colon of --wiring ht16k33 lies among its 4 digits; --digits gives 6"},
        {boardOf("ht16k33"), U"1:2:3",
         "the board of --wiring ht16k33 has one colon; the text has 2"},
        {boardOf("editor", std::nullopt, Alignment::Right, listOrder({1, 0, 2})), U"12",
         "--digit-order orders 3 digits, but the board has 2 (--digits 3 pads the text to as "
         "many)"},
        {boardOf("editor", 4, Alignment::Right, listOrder({1, 0})), U"12",
         "--digit-order orders 2 digits, but the board has 4"},
    };
    // Each refusal must come back as the string alternative with exactly this wording. The text is
    // printed byte by byte for the failure message, which reads correctly because every text here
    // is ASCII.
    for (const Case &c : cases)
        EXPECT_EQ(spelled(c.board, c.text), (std::variant<Values, std::string>(c.message)))
            << std::string(c.text.begin(), c.text.end());
}

TEST(DigitString, AnOrderIsReverseOrEachPositionOnce)
{
    // reverse is matched in any letter case, while reversed is refused as a position; spaces
    // around the numbers are dropped.
    EXPECT_EQ(readDigitOrder("reverse"),
              (std::variant<DigitOrder, std::string>(DigitOrder{true, {}})));
    EXPECT_EQ(readDigitOrder("Reverse"),
              (std::variant<DigitOrder, std::string>(DigitOrder{true, {}})));
    EXPECT_EQ(readDigitOrder("2,1,0,5,4,3"),
              (std::variant<DigitOrder, std::string>(listOrder({2, 1, 0, 5, 4, 3}))));
    EXPECT_EQ(readDigitOrder(" 1, 0 "), (std::variant<DigitOrder, std::string>(listOrder({1, 0}))));
    EXPECT_EQ(readDigitOrder("0"), (std::variant<DigitOrder, std::string>(listOrder({0}))));

    // A list of n positions must hold each of 0 to n - 1 once. The message names repeats, then
    // missing positions, then those beyond n - 1, so 0,7 gives "1 is missing and 7 is beyond 1".
    // Empty items, -1 and words are refused as positions, quoting the item.
    const std::pair<std::string_view, std::string> refused[] = {
        {"2,1,0,5,4,4",
         "a list of 6 digits holds each of 0 to 5 once: 4 is repeated and 3 is missing"},
        {"1,1,1,1",
         "a list of 4 digits holds each of 0 to 3 once: 1 is repeated and 0, 2 and 3 are missing"},
        {"0,7", "a list of 2 digits holds each of 0 to 1 once: 1 is missing and 7 is beyond 1"},
        {"1,2", "a list of 2 digits holds each of 0 to 1 once: 0 is missing and 2 is beyond 1"},
        {"1,x", "'x' is no digit position: give reverse, or positions from 0 such as 2,1,0"},
        {"1,,0", "'' is no digit position: give reverse, or positions from 0 such as 2,1,0"},
        {"", "'' is no digit position: give reverse, or positions from 0 such as 2,1,0"},
        {"-1", "'-1' is no digit position: give reverse, or positions from 0 such as 2,1,0"},
        {"reversed", "'reversed' is no digit position: give reverse, or positions from 0 such as "
                     "2,1,0"},
    };
    for (const auto &[text, message] : refused)
        EXPECT_EQ(readDigitOrder(text), (std::variant<DigitOrder, std::string>(message))) << text;
}

TEST(DigitString, AnOrderListsAtMostTheMostDigits)
{
    // Builds 0,1,... up to kMostDigits - 1, the longest list accepted. One position more brings
    // the refusal, whose expected wording fixes the most at 256.
    std::string list = "0";
    for (int i = 1; i < kMostDigits; ++i)
        list += "," + std::to_string(i);
    EXPECT_TRUE(std::holds_alternative<DigitOrder>(readDigitOrder(list)));
    EXPECT_EQ(readDigitOrder(list + "," + std::to_string(kMostDigits)),
              (std::variant<DigitOrder, std::string>("it orders at most 256 digits")));
}
