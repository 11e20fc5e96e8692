// The two formats, as the Linux kernel and kbd define them: PSF1 has a 4-byte header, 256 or 512
// glyphs eight columns wide and a table of 16-bit characters; PSF2 a header of eight 32-bit
// little-endian fields, any glyph size and a table in UTF-8. In both tables each glyph's entry
// ends with a terminator, and a start-of-sequence mark begins combining sequences, which a
// column font cannot show and are skipped.
#include "core/consolefont.h"

#include "core/utf8.h"

#include <algorithm>
#include <utility>
#include <variant>
#include <vector>

namespace quillet {

namespace {

// startsWith compares these byte for byte from offset 0. A file that matches neither is refused at
// the end of layoutOf.
constexpr unsigned char kPsf1Magic[] = {0x36, 0x04};
constexpr unsigned char kPsf2Magic[] = {0x72, 0xB5, 0x4A, 0x86};
constexpr std::size_t kPsf1HeaderSize = 4, kPsf2HeaderSize = 32;
// These are bits of the PSF1 mode byte, the third byte of the file. Either of the two table bits
// means a Unicode table follows the glyphs.
constexpr unsigned kPsf1Mode512 = 0x01, kPsf1ModeHasTable = 0x02, kPsf1ModeHasSequences = 0x04;
constexpr std::uint32_t kPsf2HasTable = 0x01;
// PSF1 table values are 16-bit little-endian; readPsf1Entry assembles them from two bytes.
constexpr std::uint16_t kPsf1Separator = 0xFFFF, kPsf1StartSequence = 0xFFFE;
constexpr unsigned char kPsf2Separator = 0xFF, kPsf2StartSequence = 0xFE;
// A font without a table maps only glyphs below this, glyph n to character n.
constexpr char32_t kAsciiEnd = 0x80;

// What the header says, once it is checked against the file.
struct Layout {
    // These are taken from the header as they stand and only trusted once checkSizes has passed.
    std::uint32_t glyphs = 0, height = 0, width = 0, bytesPerGlyph = 0;
    // This is the byte offset of the first glyph's bitmap. PSF2 takes it from its header-size
    // field, so a header longer than 32 bytes is allowed.
    std::size_t glyphsAt = 0;
    bool hasTable = false;
    bool utf8Table = false; // PSF2; PSF1's is 16-bit
};

using Mapping = std::pair<char32_t, std::uint32_t>; // a character and its glyph

// A refusal's text follows the file's name. It travels as the second alternative of a variant or
// in an optional, never thrown.
struct Refusal {
    std::string problem;
};

// The cast keeps bytes 0x80 to 0xFF above 127 where char is signed, so comparisons with the
// constants and bit tests work.
unsigned char byteAt(std::string_view bytes, std::size_t at)
{
    return static_cast<unsigned char>(bytes[at]);
}

// Reads four bytes, lowest first. For example, 0x20 0x00 0x00 0x00 gives 32. The caller must know
// that at + 3 lies inside the bytes.
std::uint32_t le32(std::string_view bytes, std::size_t at)
{
    return std::uint32_t(byteAt(bytes, at)) | std::uint32_t(byteAt(bytes, at + 1)) << 8 |
           std::uint32_t(byteAt(bytes, at + 2)) << 16 | std::uint32_t(byteAt(bytes, at + 3)) << 24;
}

// The length check comes first so that a file shorter than the magic is not read past its end.
template <std::size_t N> bool startsWith(std::string_view bytes, const unsigned char (&magic)[N])
{
    if (bytes.size() < N)
        return false;
    for (std::size_t i = 0; i < N; ++i)
        if (byteAt(bytes, i) != magic[i])
            return false;
    return true;
}

// For example, the default limit of 4 << 20 bytes gives "4 MiB", and 1000 gives "1000 bytes".
std::string sizeText(std::size_t bytes)
{
    constexpr std::size_t kMiB = std::size_t(1) << 20;
    return bytes % kMiB == 0 ? std::to_string(bytes / kMiB) + " MiB"
                             : std::to_string(bytes) + " bytes";
}

Refusal damaged(std::string_view why)
{
    return {"is a damaged console font: " + std::string(why)};
}

// The checks that do not depend on the format, in the order that gives the most useful word:
// the height first, since a font of 16 rows is the common mistake.
std::optional<Refusal> checkSizes(const Layout &layout, std::size_t fileSize,
                                  const ConsoleFontLimits &limits)
{
    // The height is tested before the zero sizes. A PSF1 font's height is its bytes per glyph, so
    // a 16-row font is named as too tall rather than as damaged.
    if (layout.height > kFontRows)
        return Refusal{"is a console font " + std::to_string(layout.height) +
                       " rows tall; scroll draws 8 rows and takes fonts of at most 8"};
    if (layout.height == 0 || layout.width == 0)
        return damaged("its glyphs have no rows or no columns");
    if (layout.width > limits.widest)
        return Refusal{"is a console font " + std::to_string(layout.width) +
                       " columns wide; scroll takes glyphs of at most " +
                       std::to_string(limits.widest) + " columns"};
    if (layout.glyphs == 0)
        return damaged("it holds no glyph");
    if (layout.glyphs > limits.mostGlyphs)
        return Refusal{"is a console font of " + std::to_string(layout.glyphs) +
                       " glyphs; scroll takes fonts of at most " +
                       std::to_string(limits.mostGlyphs)};
    // Each row is padded to whole bytes. A glyph 12 wide takes 2 bytes a row, so 8 rows must give
    // bytesPerGlyph 16. The 64-bit type keeps the product from wrapping.
    const std::uint64_t rowBytes = (layout.width + 7) / 8;
    if (layout.bytesPerGlyph != rowBytes * layout.height)
        return damaged("its glyph size does not match its rows and columns");
    // The end of the glyph data is computed in 64 bits. After this check, columnsOf and mappingsOf
    // can index the glyphs without reading past the file.
    if (layout.glyphsAt + std::uint64_t(layout.glyphs) * layout.bytesPerGlyph > fileSize)
        return damaged("its glyphs run beyond the end of the file");
    return std::nullopt;
}

std::variant<Layout, Refusal> layoutOf(std::string_view bytes)
{
    Layout layout;
    if (startsWith(bytes, kPsf2Magic)) {
        // The fields read below reach byte 31, so all 32 header bytes must be present.
        if (bytes.size() < kPsf2HeaderSize)
            return damaged("its header is cut short");
        const std::uint32_t version = le32(bytes, 4), headerSize = le32(bytes, 8);
        if (version != 0)
            return Refusal{"is a PSF2 font of version " + std::to_string(version) +
                           ", which scroll does not know (only version 0)"};
        // glyphsAt becomes headerSize, so it must lie inside the file. An impossible size is
        // refused here, not later.
        if (headerSize < kPsf2HeaderSize || headerSize > bytes.size())
            return damaged("its header size lies outside the file");
        layout.hasTable = (le32(bytes, 12) & kPsf2HasTable) != 0;
        layout.utf8Table = true;
        layout.glyphs = le32(bytes, 16);
        layout.bytesPerGlyph = le32(bytes, 20);
        layout.height = le32(bytes, 24);
        layout.width = le32(bytes, 28);
        layout.glyphsAt = headerSize;
        return layout;
    }
    if (startsWith(bytes, kPsf1Magic)) {
        if (bytes.size() < kPsf1HeaderSize)
            return damaged("its header is cut short");
        const unsigned mode = byteAt(bytes, 2);
        // Either bit counts. readPsf1Entry skips sequences whichever bit set it.
        layout.hasTable = (mode & (kPsf1ModeHasTable | kPsf1ModeHasSequences)) != 0;
        layout.glyphs = (mode & kPsf1Mode512) ? 512 : 256;
        layout.bytesPerGlyph = byteAt(bytes, 3);
        // A PSF1 glyph is always eight columns, one byte a row, so its bytes per glyph are its
        // rows. checkSizes then refuses anything above 8.
        layout.height = layout.bytesPerGlyph;
        layout.width = 8;
        layout.glyphsAt = kPsf1HeaderSize;
        return layout;
    }
    return Refusal{"is no console font: it starts neither as PSF1 nor as PSF2"};
}

// One glyph's entry of a PSF1 table: 16-bit characters up to the separator.
std::optional<Refusal> readPsf1Entry(std::string_view table, std::size_t &at, std::uint32_t glyph,
                                     std::vector<Mapping> &mappings)
{
    bool inSequence = false;
    while (true) {
        // Each value needs two bytes. An entry cut off before its separator makes the whole table
        // damaged.
        if (at + 2 > table.size())
            return damaged("its Unicode table ends before its last glyph");
        const std::uint16_t value =
            std::uint16_t(byteAt(table, at) | std::uint16_t(byteAt(table, at + 1)) << 8);
        at += 2;
        if (value == kPsf1Separator)
            return std::nullopt;
        // After a start-of-sequence mark, the rest of the entry up to the separator is ignored.
        // Values in the surrogate range are dropped because they are not characters on their own.
        if (value == kPsf1StartSequence)
            inSequence = true;
        else if (!inSequence && (value < 0xD800 || value > 0xDFFF))
            mappings.emplace_back(value, glyph);
    }
}

// One glyph's entry of a PSF2 table: UTF-8 characters up to the separator.
std::optional<Refusal> readPsf2Entry(std::string_view table, std::size_t &at, std::uint32_t glyph,
                                     std::vector<Mapping> &mappings)
{
    // Valid UTF-8 never holds the bytes 0xFE or 0xFF, so searching for the separator byte cannot
    // split a character.
    const std::size_t end = table.find(char(kPsf2Separator), at);
    if (end == std::string_view::npos)
        return damaged("its Unicode table ends before its last glyph");
    std::string_view entry = table.substr(at, end - at);
    at = end + 1;
    // Everything from the first start-of-sequence mark on is cut. When there is none, find gives
    // npos and the whole entry is kept.
    entry = entry.substr(0, entry.find(char(kPsf2StartSequence)));
    const Utf8Decoded decoded = decodeUtf8(entry);
    if (decoded.badByte)
        return damaged("its Unicode table is not valid UTF-8");
    for (const char32_t character : decoded.characters)
        mappings.emplace_back(character, glyph);
    return std::nullopt;
}

std::variant<std::vector<Mapping>, Refusal> mappingsOf(std::string_view bytes, const Layout &layout,
                                                       const ConsoleFontLimits &limits)
{
    std::vector<Mapping> mappings;
    // For example, a 512-glyph font without a table maps characters 0 to 127, and a font of 100
    // glyphs maps 0 to 99.
    if (!layout.hasTable) {
        for (std::uint32_t glyph = 0; glyph < std::min<std::uint32_t>(layout.glyphs, kAsciiEnd);
             ++glyph)
            mappings.emplace_back(glyph, glyph);
        return mappings;
    }
    // The table begins right after the last glyph. checkSizes proved that offset is within the
    // file, so substr does not throw.
    const std::string_view table =
        bytes.substr(layout.glyphsAt + std::size_t(layout.glyphs) * layout.bytesPerGlyph);
    std::size_t at = 0;
    for (std::uint32_t glyph = 0; glyph < layout.glyphs; ++glyph) {
        const auto problem = layout.utf8Table ? readPsf2Entry(table, at, glyph, mappings)
                                              : readPsf1Entry(table, at, glyph, mappings);
        if (problem)
            return *problem;
        // The limit is checked after each glyph's entry. Reading stops early on a huge table,
        // though the count may pass the limit by one entry before it is refused.
        if (mappings.size() > limits.mostCharacters)
            return Refusal{"is a console font whose Unicode table holds more than " +
                           std::to_string(limits.mostCharacters) + " characters"};
    }
    // The first glyph that claims a character keeps it.
    std::stable_sort(mappings.begin(), mappings.end(),
                     [](const Mapping &a, const Mapping &b) { return a.first < b.first; });
    // Mappings were appended in glyph order, and the sort is stable, so unique keeps the lowest
    // glyph for each character. For example, if glyphs 5 and 65 both claim 'A', glyph 5 keeps it.
    // The result is also the sorted, duplicate-free list that ColumnFont::glyph needs.
    mappings.erase(
        std::unique(mappings.begin(), mappings.end(),
                    [](const Mapping &a, const Mapping &b) { return a.first == b.first; }),
        mappings.end());
    return mappings;
}

// Every glyph turned into columns, the file's rows (left pixel the most significant bit of its
// byte) read across.
std::vector<GlyphColumn> columnsOf(std::string_view bytes, const Layout &layout)
{
    const std::size_t rowBytes = (layout.width + 7) / 8;
    // Glyph g's columns start at g × width, which is the `first` that readConsoleFont gives each
    // mapping.
    std::vector<GlyphColumn> columns(std::size_t(layout.glyphs) * layout.width, 0);
    for (std::size_t glyph = 0; glyph < layout.glyphs; ++glyph) {
        const std::size_t first = layout.glyphsAt + glyph * layout.bytesPerGlyph;
        for (std::size_t row = 0; row < layout.height; ++row)
            for (std::size_t x = 0; x < layout.width; ++x)
                if (byteAt(bytes, first + row * rowBytes + x / 8) & (0x80u >> (x % 8)))
                    columns[glyph * layout.width + x] |= GlyphColumn(1u << row);
    }
    return columns;
}

} // namespace

ConsoleFontRead readConsoleFont(std::string_view bytes, const ConsoleFontLimits &limits)
{
    // The size limit is tested before any header field is read.
    if (bytes.size() > limits.mostBytes)
        return {std::nullopt, tooLargeProblem(limits)};
    const auto layoutOrRefusal = layoutOf(bytes);
    if (const auto *refusal = std::get_if<Refusal>(&layoutOrRefusal))
        return {std::nullopt, refusal->problem};
    const Layout &layout = std::get<Layout>(layoutOrRefusal);
    // checkSizes must pass before mappingsOf and columnsOf, which index the bytes on the strength
    // of its bounds checks.
    if (const auto refusal = checkSizes(layout, bytes.size(), limits))
        return {std::nullopt, refusal->problem};
    const auto mappingsOrRefusal = mappingsOf(bytes, layout, limits);
    if (const auto *refusal = std::get_if<Refusal>(&mappingsOrRefusal))
        return {std::nullopt, refusal->problem};

    ColumnFont font;
    font.columns = columnsOf(bytes, layout);
    // Each character points to its glyph's columns. Several characters may share one glyph's
    // columns, and spacing stays at its default of 0.
    for (const auto &[character, glyph] : std::get<std::vector<Mapping>>(mappingsOrRefusal))
        font.glyphs.push_back({character, glyph * layout.width, layout.width});
    return {std::move(font), ""};
}

std::string tooLargeProblem(const ConsoleFontLimits &limits)
{
    return "is larger than any console font scroll takes (" + sizeText(limits.mostBytes) + ")";
}

bool isGzip(std::string_view bytes)
{
    // This tests only gzip's two-byte signature. The data is not decompressed or checked further.
    return bytes.size() >= 2 && byteAt(bytes, 0) == 0x1F && byteAt(bytes, 1) == 0x8B;
}

} // namespace quillet
