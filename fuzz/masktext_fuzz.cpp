// Fuzzes what quillet-mask reads from its command line (the arguments themselves, a list of
// segments, a TEXT to spell on the digits), the cutting of pixels into modules and the source
// code written from masks, and checks what must hold for any of them.
#include "cli/commandline.h"
#include "core/glyphs.h"
#include "core/picturemodules.h"
#include "core/segmentorder.h"
#include "core/sourcecode.h"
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
    for (const Display digit : {Display::Seg7, Display::Seg14}) {
        const std::uint32_t width = digit == Display::Seg7 ? 0xFFu : 0x7FFFu;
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
        if (!invocation->name.empty())
            check(isSourceIdentifier(invocation->name), "--name or --c took no identifier");
        check(invocation->language || !invocation->progmem, "--progmem without a language");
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

// The first two bytes give a frame's size in modules (up to 4 by 4), the rest its pixels: the
// modules are those of each 8x8 block, in the chain's order, and --scale agrees with the
// averaging rule.
void checkModuleCutter(std::string_view bytes)
{
    if (bytes.size() < 2)
        return;
    const int across = 1 + static_cast<unsigned char>(bytes[0]) % 4;
    const int down = 1 + static_cast<unsigned char>(bytes[1]) % 4;
    const int width = across * kMatrixSize, height = down * kMatrixSize;
    std::vector<Rgba> pixels(std::size_t(width) * std::size_t(height));
    for (std::size_t i = 0; i < pixels.size() * 4 && i + 2 < bytes.size(); ++i) {
        const auto value = static_cast<std::uint8_t>(bytes[i + 2]);
        Rgba &p = pixels[i / 4];
        (i % 4 == 0 ? p.r : i % 4 == 1 ? p.g : i % 4 == 2 ? p.b : p.a) = value;
    }
    PictureModules left({}), right({.chain = ChainStart::Right});
    check(left.addFrame(width, height, pixels) && right.addFrame(width, height, pixels),
          "a frame of whole modules was refused");
    const FrameModules &l = left.frames().front(), &r = right.frames().front();
    check(std::ssize(l) == across * down, "the wrong number of modules");
    for (int row = 0; row < down; ++row)
        for (int k = 0; k < across; ++k)
            check(l[std::size_t(row * across + k)] == r[std::size_t(row * across + across - 1 - k)],
                  "right-first is not left-first mirrored");
    if (across == down) {
        PictureModules scaled({.scale = true});
        check(scaled.addFrame(width, height, pixels), "a square frame was refused by --scale");
        const auto averaged = matrixFromPixels(width, height, pixels, false);
        check(averaged && scaled.frames().front().front() == matrixRowValues(*averaged),
              "--scale differs from the averaging rule");
    }
}

// The numbers of the list that opens at `start`: its brackets balance, and it holds that many.
std::size_t numbersOfList(const std::string &text, std::size_t start)
{
    check(start != std::string::npos, "no array in the source code");
    int depth = 0;
    bool opened = false;
    std::size_t numbers = 0;
    for (std::size_t i = start; i < text.size() && !(opened && depth == 0); ++i) {
        const char ch = text[i];
        depth += ch == '[' || ch == '{' ? 1 : ch == ']' || ch == '}' ? -1 : 0;
        opened = opened || depth > 0;
        check(depth >= 0, "a bracket closes what was not opened");
        const char before = text[i - 1];
        if (depth > 0 && ch >= '0' && ch <= '9' &&
            (before == ' ' || before == '[' || before == '{' || before == '\n'))
            ++numbers;
    }
    check(opened && depth == 0, "brackets left open");
    return numbers;
}

// Masks from the input's bytes, in every language and format: after the array's opening (C,
// Python and Rust's "= ", JSON's "masks") the brackets balance, and the numbers in them are
// exactly the masks; with frames, the delays after them, one a frame.
void checkSourceCode(std::string_view bytes)
{
    if (bytes.size() < 4)
        return;
    MaskArray masks;
    masks.display = static_cast<Display>(static_cast<unsigned char>(bytes[0]) % 3);
    masks.frames = static_cast<unsigned char>(bytes[1]) % 3;
    // The longest delays need 32 bits.
    for (int f = 0; f < masks.frames; ++f)
        masks.delaysMs.push_back(static_cast<unsigned char>(bytes[1]) * 2570u *
                                 std::uint32_t(f + 1));
    masks.modules = static_cast<unsigned char>(bytes[2]) % 3;
    const std::string_view data = bytes.substr(3);
    const std::size_t inner = masks.modules > 0 ? kMatrixSize : data.size();
    const std::size_t count =
        inner * std::size_t(std::max(1, masks.frames)) * std::size_t(std::max(1, masks.modules));
    const std::uint32_t widest = masks.display == Display::Seg14 ? 0x7FFF : 0xFF;
    for (std::size_t i = 0; i < count; ++i)
        masks.values.push_back(static_cast<unsigned char>(data[i % data.size()]) * 257u & widest);
    for (const Language language : {Language::C, Language::Python, Language::Rust, Language::Json}) {
        for (const OutputFormat format : {OutputFormat::Bin, OutputFormat::Hex, OutputFormat::Dec}) {
            const std::string text = sourceCode(masks, {"editor", {"--format=hex"}},
                                                {language, "masks", format, true});
            check(!text.empty() && text.back() == '\n', "source code without its last line break");
            const std::size_t delays = language == Language::Json ? text.find("\"delays_ms\": ")
                                                                  : text.find("masks_DELAYS_MS");
            check((delays != std::string::npos) == (masks.frames > 0),
                  "delays without frames, or frames without delays");
            const std::size_t start = language == Language::Json
                                          ? text.find("\"masks\": ")
                                          : text.rfind(" = ", std::min(delays, text.size()));
            check(numbersOfList(text, start) == masks.values.size(),
                  "the source holds other numbers than the masks");
            if (masks.frames > 0)
                check(numbersOfList(text, text.find(language == Language::Json ? ": " : " = ",
                                                    delays)) == masks.delaysMs.size(),
                      "not one delay a frame");
        }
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
    checkModuleCutter(bytes);
    checkSourceCode(bytes);
    return 0;
}
