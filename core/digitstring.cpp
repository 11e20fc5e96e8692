// The text is spelled by the glyph rule, split at the colons that the board rather than a glyph
// draws; the board's shape (its digits, alignment, order and colon value) is laid over it after.
#include "core/digitstring.h"

#include "core/asciicase.h"
#include "core/displayops.h"
#include "core/glyphs.h"
#include "core/utf8.h"
#include "core/wordlist.h"

#include <algorithm>

namespace quillet {

namespace {

// "3 is missing", "3 and 4 are missing"; nothing for no numbers.
void addNumbers(std::vector<std::string> &parts, const std::vector<int> &numbers,
                std::string_view what)
{
    // An empty list adds no part, so the message names only the problems found.
    if (numbers.empty())
        return;
    std::vector<std::string> shown;
    for (const int number : numbers)
        shown.push_back(std::to_string(number));
    parts.push_back(listedWords(shown) + (numbers.size() == 1 ? " is " : " are ") +
                    std::string(what));
}

// Surrounding spaces are trimmed and at most four decimal digits are accepted, so the value stays
// below 10000 and cannot overflow. A sign, an empty item or any other character gives nothing. For
// example, " 12 " gives 12.
std::optional<int> position(std::string_view item)
{
    while (!item.empty() && item.front() == ' ')
        item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ')
        item.remove_suffix(1);
    if (item.empty() || item.size() > 4)
        return std::nullopt;
    int value = 0;
    for (const char ch : item) {
        if (ch < '0' || ch > '9')
            return std::nullopt;
        value = value * 10 + (ch - '0');
    }
    return value;
}

// The text's digits, and for a colon with a value of its own how many digits come before it.
struct Spelled {
    std::vector<std::uint32_t> masks;
    // For an OwnSlot colon, this records the number of digits spelled before it. digitBoardValues
    // turns it into the board position where the colon's value goes.
    std::vector<std::size_t> colonsAfter;
};

std::string noGlyph(Display digit, char32_t character, std::size_t at)
{
    return "no " + std::string(displayName(digit)) + " glyph for " + describeCharacter(character) +
           " at position " + std::to_string(at);
}

// One colon, at `at` (counted from 1), put on the board as it wires it.
std::optional<std::string> placeColon(Spelled &spelled, Display digit, std::size_t at,
                                      const NamedWiring *wiring)
{
    // Without a named wiring, the colon is treated as unwired and refused.
    const ColonWiring::Kind kind = wiring ? wiring->colon.kind : ColonWiring::Kind::None;
    const std::string where = "the colon at position " + std::to_string(at);
    switch (kind) {
    case ColonWiring::Kind::None:
        return noGlyph(digit, U':', at) + "; a colon lights only in a wiring that has one (" +
               colonWiringNames() + ")";
    // The colon lights the decimal point of the digit spelled just before it. For example, "12:34"
    // puts the point on the 2. It is refused when nothing precedes the colon or that point is
    // already lit, for instance by a ".".
    case ColonWiring::Kind::PointBefore: {
        const std::uint32_t point = decimalPointMask(digit);
        if (spelled.masks.empty())
            return where + " has no digit before it, whose point it would light with --wiring " +
                   std::string(wiring->name);
        if (spelled.masks.back() & point)
            return where + " would light the point of the digit before it, which is lit already";
        spelled.masks.back() |= point;
        return std::nullopt;
    }
    case ColonWiring::Kind::OwnSlot:
        // No mask is added here. The colon's own value is inserted among the board values at the
        // end.
        spelled.colonsAfter.push_back(spelled.masks.size());
        return std::nullopt;
    }
    // This is reached only by a kind outside the three handled above.
    return std::nullopt;
}

// A display with a glyph for ':' draws it; on the others it is the board's colon.
bool hasBoardColon(Display digit)
{
    // A display whose glyphMask for ':' is zero has no glyph for it, so its colon splits the text
    // and goes to the board.
    return !glyphMask(digit, U':');
}

std::variant<Spelled, std::string> spell(Display digit, std::u32string_view text,
                                         const NamedWiring *wiring)
{
    Spelled spelled;
    const bool boardColon = hasBoardColon(digit);
    std::size_t start = 0;
    while (true) {
        // When there is no colon, colon - start with npos makes substr take the rest of the text.
        const std::size_t colon = boardColon ? text.find(U':', start) : std::u32string_view::npos;
        const TextMasks part = textMasks(digit, text.substr(start, colon - start));
        if (part.unknown)
            return noGlyph(digit, part.unknown->character, start + part.unknown->position);
        spelled.masks.insert(spelled.masks.end(), part.masks.begin(), part.masks.end());
        if (colon == std::u32string_view::npos)
            return spelled;
        // colon + 1 turns the index into a position counted from 1, for the messages.
        if (auto problem = placeColon(spelled, digit, colon + 1, wiring))
            return *problem;
        start = colon + 1;
    }
}

std::string digitsWord(std::size_t count)
{
    return std::to_string(count) + (count == 1 ? " digit" : " digits");
}

// Whether the board's colon value stands among the digits, or why the text's colon cannot.
std::variant<bool, std::string> colonSlot(Display digit, const Spelled &spelled, std::size_t count,
                                          std::size_t before, const DigitBoard &board)
{
    // The answer is false, meaning the board has no colon value, unless the digit uses a board
    // colon and the wiring gives the colon its own slot.
    if (!hasBoardColon(digit) || !board.wiring ||
        board.wiring->colon.kind != ColonWiring::Kind::OwnSlot)
        return false;
    const ColonWiring &colon = board.wiring->colon;
    const std::string wiring = "--wiring " + std::string(board.wiring->name);
    // With no colon in the text, the slot is still filled, unlit, but only when --digits gives
    // exactly the wiring's count. An empty optional never equals that count, so it is false then.
    if (spelled.colonsAfter.empty())
        return board.digits == colon.digits;
    if (spelled.colonsAfter.size() > 1)
        return "the board of " + wiring + " has one colon; the text has " +
               std::to_string(spelled.colonsAfter.size());
    // The wiring places its colon only on a board of colon.digits digits, so any other count is
    // refused.
    if (count != std::size_t(colon.digits))
        return "the colon of " + wiring + " lies among its " + digitsWord(colon.digits) + "; " +
               (board.digits ? "--digits gives " + std::to_string(count)
                             : "the text has " + digitsWord(count) + " (--digits " +
                                   std::to_string(colon.digits) + " pads it)");
    // The padding before the text is added to the digits spelled before the colon. For example,
    // with slot 2 and 4 digits, right-aligned "1:23" has before 1 and colonsAfter 1, which gives
    // 2.
    const std::size_t after = spelled.colonsAfter.front() + before;
    if (after != std::size_t(colon.slot))
        return "the colon of " + wiring + " follows digit " + std::to_string(colon.slot) +
               "; in this text it " +
               (after == 0 ? std::string("comes first") : "follows digit " + std::to_string(after));
    return true;
}

// readDigitOrder already ensures positions hold each of 0 to N−1 once, so once the size matches,
// every index below is in range.
std::optional<std::string> reorder(std::vector<std::uint32_t> &masks, const DigitBoard &board)
{
    if (!board.order)
        return std::nullopt;
    if (board.order->reverse) {
        std::reverse(masks.begin(), masks.end());
        return std::nullopt;
    }
    const std::vector<int> &positions = board.order->positions;
    if (positions.size() != masks.size())
        return "--digit-order orders " + digitsWord(positions.size()) + ", but the board has " +
               std::to_string(masks.size()) +
               (board.digits ? ""
                             : " (--digits " + std::to_string(positions.size()) +
                                   " pads the text to as many)");
    std::vector<std::uint32_t> ordered;
    // Board value i takes the digit at positions[i]. For example, "2,1,0" over digits A B C gives
    // C B A.
    for (const int position : positions)
        ordered.push_back(masks[std::size_t(position)]);
    masks = std::move(ordered);
    return std::nullopt;
}

} // namespace

std::variant<DigitOrder, std::string> readDigitOrder(std::string_view text)
{
    // "reverse" is matched in any letter case and is taken only as the whole text.
    if (equalsIgnoringAsciiCase(text, "reverse"))
        return DigitOrder{true, {}};
    DigitOrder order;
    while (true) {
        const std::size_t comma = text.find(',');
        // An empty item, as in "1,,2" or a trailing comma, fails position and is refused.
        const std::string_view item = text.substr(0, comma);
        const auto value = position(item);
        if (!value)
            return "'" + std::string(item) +
                   "' is no digit position: give reverse, or positions from 0 such as 2,1,0";
        // The cap is tested before each push, so an overlong list is refused without growing past
        // kMostDigits.
        if (order.positions.size() == kMostDigits)
            return "it orders at most " + std::to_string(kMostDigits) + " digits";
        order.positions.push_back(*value);
        if (comma == std::string_view::npos)
            break;
        text.remove_prefix(comma + 1);
    }
    const int count = int(order.positions.size());
    std::vector<int> seen(order.positions.size(), 0);
    std::vector<int> repeated, missing, beyond;
    // A repeat is recorded once, when it is seen for the second time. A value at or past count is
    // listed as beyond. Every such value leaves some position missing, so the test below catches
    // it too.
    for (const int position : order.positions) {
        if (position >= count)
            beyond.push_back(position);
        else if (++seen[std::size_t(position)] == 2)
            repeated.push_back(position);
    }
    for (int position = 0; position < count; ++position)
        if (seen[std::size_t(position)] == 0)
            missing.push_back(position);
    if (repeated.empty() && missing.empty())
        return order;
    std::vector<std::string> parts;
    addNumbers(parts, repeated, "repeated");
    addNumbers(parts, missing, "missing");
    addNumbers(parts, beyond, "beyond " + std::to_string(count - 1));
    // For example, "0,2,2" gives "a list of 3 digits holds each of 0 to 2 once", followed by the
    // parts saying 2 is repeated and 1 is missing.
    return "a list of " + digitsWord(order.positions.size()) + " holds each of 0 to " +
           std::to_string(count - 1) + " once: " + listedWords(parts);
}

std::variant<std::vector<std::uint32_t>, std::string> digitBoardValues(Display digit,
                                                                       std::u32string_view text,
                                                                       const DigitBoard &board,
                                                                       const Wiring &wiring)
{
    auto spelledOrProblem = spell(digit, text, board.wiring);
    if (auto *problem = std::get_if<std::string>(&spelledOrProblem))
        return *problem;
    const Spelled &spelled = std::get<Spelled>(spelledOrProblem);

    const std::size_t used = spelled.masks.size();
    // Without --digits, the board has exactly as many digits as the text spells.
    const std::size_t count = board.digits ? std::size_t(*board.digits) : used;
    if (used > count)
        return "the text needs " + digitsWord(used) + "; --digits gives " + std::to_string(count);
    // Right alignment pads on the left. For example, 4 digits holding 3 masks gives before 1 and
    // the masks [0, a, b, c].
    const std::size_t before = board.alignment == Alignment::Right ? count - used : 0;
    std::vector<std::uint32_t> masks(count, 0);
    std::copy(spelled.masks.begin(), spelled.masks.end(), masks.begin() + std::ptrdiff_t(before));

    // The colon is checked against the aligned positions, before reordering moves them.
    const auto slot = colonSlot(digit, spelled, count, before, board);
    if (auto *problem = std::get_if<std::string>(&slot))
        return *problem;
    // Reordering comes after alignment, so the padding digits move with the rest.
    if (auto problem = reorder(masks, board))
        return *problem;

    std::vector<std::uint32_t> values;
    for (const std::uint32_t mask : masks) {
        DisplayState state;
        const std::int64_t value = mask;
        // Each mask is set on a fresh state of its own. The values boardValues gives for it are
        // appended in order.
        setMaskValues(state, digit, {&value, 1});
        for (const std::uint32_t boardValue : boardValues(state, digit, wiring))
            values.push_back(boardValue);
    }
    // The colon's value is inserted last, at colon.slot among the board values. It is lit when the
    // text has a colon, and 0 when the slot exists only because of the digit count.
    if (std::get<bool>(slot)) {
        const ColonWiring &colon = board.wiring->colon;
        values.insert(values.begin() + colon.slot, spelled.colonsAfter.empty() ? 0 : colon.lit);
    }
    return values;
}

} // namespace quillet
