// Fuzzes what quillet-mask reads from its command line: the arguments themselves, a list of
// segments and a TEXT to spell on the digits, and checks what must hold for any of them.
#include "cli/commandline.h"
#include "core/glyphs.h"
#include "core/segmentorder.h"
#include "core/utf8.h"
#include "fuzz/fuzzcheck.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

using namespace quillet;
using fuzzcheck::check;

namespace {

// Valid UTF-8 decodes and encodes back to the same bytes; anything else names a byte inside it.
void checkUtf8(std::string_view bytes)
{
    const Utf8Decoded decoded = decodeUtf8(bytes);
    if (decoded.badByte) {
        check(*decoded.badByte < bytes.size(), "the bad byte lies outside the text");
        return;
    }
    std::string again;
    for (char32_t ch : decoded.characters)
        again += encodeUtf8(ch);
    check(again == bytes, "valid UTF-8 does not encode back to itself");
}

void checkSpelling(std::string_view bytes)
{
    const Utf8Decoded decoded = decodeUtf8(bytes);
    if (decoded.badByte)
        return;
    for (const Digit digit : {Digit::Seg7, Digit::Seg14}) {
        const std::uint32_t width = digit == Digit::Seg7 ? 0xFFu : 0x7FFFu;
        const TextMasks spelled = textMasks(digit, decoded.characters);
        if (spelled.unknown) {
            check(spelled.masks.empty(), "masks beside an unknown character");
            const std::size_t at = spelled.unknown->position;
            check(at >= 1 && at <= decoded.characters.size(), "position outside the text");
            check(decoded.characters[at - 1] == spelled.unknown->character, "wrong character");
            check(!glyphMask(digit, spelled.unknown->character), "a known character reported");
            (void)describeCharacter(spelled.unknown->character);
            continue;
        }
        check(spelled.masks.size() <= decoded.characters.size(), "more digits than characters");
        for (std::uint32_t mask : spelled.masks)
            check((mask & ~width) == 0, "a mask beyond the digit's width");
    }
}

template <std::size_t N> bool isPermutation(const BitOrder<N> &order)
{
    std::uint32_t seen = 0;
    for (std::uint8_t element : order) {
        if (element >= N)
            return false;
        seen |= 1u << element;
    }
    return seen == (1u << N) - 1;
}

// A list of segments is read into an order that names each element once, or refused with a
// message and the order untouched.
void checkSegmentList(std::string_view bytes)
{
    Seg7Order seg7 = kEditorSeg7Order;
    if (const auto problem = readSeg7Order(bytes, seg7)) {
        check(!problem->empty() && seg7 == kEditorSeg7Order, "a refused seg7 list changed");
    } else {
        check(isPermutation(seg7), "a seg7 order names an element twice");
        std::string list = segmentNames(seg7); // blanks between the names
        std::replace(list.begin(), list.end(), ' ', ',');
        Seg7Order again{};
        check(!readSeg7Order(list, again) && again == seg7,
              "a seg7 order does not read back from its names");
    }
    Seg14Order seg14 = kEditorSeg14Order;
    if (const auto problem = readSeg14Order(bytes, seg14))
        check(!problem->empty() && seg14 == kEditorSeg14Order, "a refused seg14 list changed");
    else
        check(isPermutation(seg14), "a seg14 order names an element twice");
}

// The arguments are the input split at its NUL bytes: any command line parses to an invocation
// or a usage error, and an invocation names a C identifier when it names one at all.
void checkCommandLine(std::string_view bytes)
{
    std::vector<std::string_view> arguments;
    std::size_t start = 0;
    while (start <= bytes.size()) {
        const std::size_t nul = bytes.find('\0', start);
        const std::size_t end = nul == std::string_view::npos ? bytes.size() : nul;
        arguments.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    const auto parsed = maskcli::parseCommandLine(arguments);
    if (const auto *invocation = std::get_if<maskcli::Invocation>(&parsed)) {
        if (invocation->cName)
            check(maskcli::isCIdentifier(*invocation->cName), "--c took no identifier");
        const bool writesMatrix = invocation->display == maskcli::Display::Matrix ||
                                  invocation->command == maskcli::Command::Image ||
                                  invocation->command == maskcli::Command::Stored;
        if (invocation->wiring.columns || invocation->wiring.fromEnd)
            check(writesMatrix, "--columns or --from-end on a digit");
        check(isPermutation(invocation->wiring.seg7) && isPermutation(invocation->wiring.seg14) &&
                  isPermutation(invocation->wiring.matrix),
              "a wiring's order names an element twice");
    } else {
        check(!std::get<maskcli::UsageError>(parsed).message.empty(), "a usage error says nothing");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    checkUtf8(bytes);
    checkSpelling(bytes);
    checkSegmentList(bytes);
    checkCommandLine(bytes);
    return 0;
}
