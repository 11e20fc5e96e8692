// Console fonts written here byte by byte, PSF1 and PSF2 with and without their Unicode tables,
// read into glyph columns; and the damaged, oversized and foreign files that must be refused
// with a reason.
#include "core/consolefont.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using namespace quillet;

namespace {

using Columns = std::vector<GlyphColumn>;

// Appends the value as four bytes, lowest first, which is the order the PSF2 header fields are
// read in. 0x04030201 goes out as 01 02 03 04, and the refusal case built from it reports version
// 67305985, the same number.
void put32(std::string &bytes, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes += char(value >> shift & 0xFF);
}

// Appends a 16-bit PSF1 table value low byte first, so the separator 0xFFFF becomes two 0xFF bytes
// and 0x00C4 becomes C4 then 00.
void put16(std::string &bytes, std::uint16_t value)
{
    bytes += char(value & 0xFF);
    bytes += char(value >> 8);
}

// Writes the two marker bytes, then the mode, the row count, the glyph rows and the table, each
// appended as given. Nothing here checks the glyph bytes against 256 or 512 glyphs of the given
// height, which lets the refusal cases build files that are too short.
std::string psf1(std::uint8_t mode, std::uint8_t height, const std::string &glyphs,
                 const std::string &table = {})
{
    // The marker string is given an explicit length of two, so it is taken byte for byte.
    return std::string("\x36\x04", 2) + char(mode) + char(height) + glyphs + table;
}

// A PSF2 header whose fields the tests change one at a time. The defaults give version 0 and a
// 32-byte header; each test sets the glyph count, glyph size and dimensions itself.
struct Psf2 {
    std::uint32_t version = 0, headerSize = 32, flags = 0, glyphs = 0, bytesPerGlyph = 0,
                  height = 0, width = 0;
    std::string data{}, table{};

    std::string bytes() const
    {
        // Four marker bytes followed by seven 32-bit fields make exactly 32 bytes.
        std::string out("\x72\xB5\x4A\x86", 4);
        for (const std::uint32_t field :
             {version, headerSize, flags, glyphs, bytesPerGlyph, height, width})
            put32(out, field);
        // A headerSize above 32 pads with zeros up to at most 64, so 40 adds eight bytes that the
        // read must skip. A value of 31 keeps all 32 written bytes, and 0xFFFFFFF0 stops at 64, so
        // the file stays whole while its field is wrong.
        out.resize(std::clamp<std::size_t>(headerSize, 32, 64), '\0'); // a long header as padding
        return out + data + table;
    }
};

// A PSF1 table: each glyph's characters, then the separator.
std::string psf1Table(const std::vector<std::vector<std::uint16_t>> &entries)
{
    std::string table;
    for (const auto &entry : entries) {
        for (const std::uint16_t value : entry)
            put16(table, value);
        // Every entry ends in the separator, an empty one included, so 256 empty entries make 512
        // bytes and glyph indices stay aligned with entries.
        put16(table, 0xFFFF);
    }
    return table;
}

// An 8x8 glyph: row r lights column r and the rightmost column, so that every column differs.
std::string diagonalGlyph()
{
    std::string rows;
    for (int r = 0; r < 8; ++r)
        rows += char((0x80 >> r) | 0x01);
    return rows;
}
// Column c holds one bit per row, with row r as bit r. Columns 0 to 6 are lit only in row c,
// giving 1 << c; column 7 is lit in all eight rows, giving 0xFF.
const Columns kDiagonalColumns{0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0xFF};

Columns glyphOf(const ConsoleFontRead &read, char32_t character)
{
    // A refused font is reported here instead of passing as an empty glyph, because an empty
    // Columns is also the expected result for a character that has no glyph.
    if (!read.font) {
        ADD_FAILURE() << "refused: " << read.problem;
        return {};
    }
    const auto columns = read.font->glyph(character);
    // No glyph comes back as an empty vector, while a dark glyph that is found is one zero per
    // column, so the two results stay distinct.
    return columns ? Columns(columns->begin(), columns->end()) : Columns{};
}

} // namespace

TEST(ConsoleFont, Psf1FindsItsGlyphsThroughItsUnicodeTable)
{
    // 256 dark glyphs of eight one-byte rows each; glyph 5 starts at byte 40.
    std::string glyphs(256 * 8, '\0');
    glyphs.replace(5 * 8, 8, diagonalGlyph());
    std::vector<std::vector<std::uint16_t>> entries(256);
    entries[5] = {U'A', 0x00C4};               // A and Ä share the glyph
    entries[6] = {U'B', 0xFFFE, U'B', 0x0301}; // a combining sequence after it is skipped
    entries[7] = {U'A'};                       // a second claim on A loses to the first
    // Mode 0x02 announces the table that follows the 2048 glyph bytes.
    const ConsoleFontRead read = readConsoleFont(psf1(0x02, 8, glyphs, psf1Table(entries)));
    EXPECT_EQ(glyphOf(read, U'A'), kDiagonalColumns);
    EXPECT_EQ(glyphOf(read, U'\u00C4'), kDiagonalColumns);
    // Glyph 6 is dark, so B finds eight zero columns rather than an empty result.
    EXPECT_EQ(glyphOf(read, U'B'), Columns(8, 0));
    EXPECT_EQ(glyphOf(read, 0x0301), Columns{}) << "a character of a sequence found a glyph";
    // 'C' is 67 and glyph 67 exists, but a font with a table maps characters only through the
    // table.
    EXPECT_EQ(glyphOf(read, U'C'), Columns{}) << "a glyph index was taken for a character";
    EXPECT_EQ(read.font->spacing, 0);
}

TEST(ConsoleFont, WithoutATableGlyphNIsAsciiCharacterN)
{
    std::string glyphs(512 * 8, '\0');
    glyphs.replace('A' * 8, 8, diagonalGlyph());
    // Without bit 1 there is no table, so characters reach the 512 glyphs by index.
    const ConsoleFontRead read = readConsoleFont(psf1(0x01, 8, glyphs)); // 512 glyphs
    EXPECT_EQ(glyphOf(read, U'A'), kDiagonalColumns);
    // 0x7F is still ASCII, so it finds its glyph, which is dark.
    EXPECT_EQ(glyphOf(read, U'\x7F'), Columns(8, 0));
    EXPECT_EQ(glyphOf(read, U'\u00C4'), Columns{}) << "a code page was guessed";
    // Glyph 321 exists among the 512, yet only the ASCII range maps by index.
    EXPECT_EQ(glyphOf(read, 0x100 + U'A'), Columns{});
}

// Mode bit 0 doubles the glyphs: the table's entries go on to glyph 511.
TEST(ConsoleFont, Psf1With512GlyphsReachesTheLast)
{
    // 512 glyphs take 4096 bytes, and the lit glyph is the very last one.
    std::string glyphs(512 * 8, '\0');
    glyphs.replace(511 * 8, 8, diagonalGlyph());
    std::vector<std::vector<std::uint16_t>> entries(512);
    entries[511] = {U'Z'};
    // Mode 0x03 sets both bits, table and 512 glyphs, so the table needs 512 entries, and entry
    // 511 sends Z to the last glyph.
    EXPECT_EQ(glyphOf(readConsoleFont(psf1(0x03, 8, glyphs, psf1Table(entries))), U'Z'),
              kDiagonalColumns);
}

TEST(ConsoleFont, Psf2ReadsRowsOfSeveralBytesAndShortGlyphsAtTheTop)
{
    // Twelve columns in two bytes a row, three rows: the top ones of the eight.
    Psf2 font{.flags = 1, .glyphs = 2, .bytesPerGlyph = 6, .height = 3, .width = 12};
    // Glyph 0 is six zero bytes. Glyph 1's rows are 80 10, 00 80 and 01 00. The first byte covers
    // columns 0 to 7 from its top bit, and the second covers columns 8 to 11 from its top bit; its
    // low four bits lie past the width.
    font.data = std::string(6, '\0') + std::string("\x80\x10\x00\x80\x01\x00", 6);
    // PSF2 tables are UTF-8, with 0xFF ending a glyph's entry and 0xFE opening its sequences.
    // Glyph 0 gets x; glyph 1 gets é and the sequence e plus U+0301.
    font.table = "x\xFF"
                 "\xC3\xA9"
                 "\xFE"
                 "e\xCC\x81"
                 "\xFF"; // glyph 1: é, then a sequence
    const ConsoleFontRead read = readConsoleFont(font.bytes());
    // Row r becomes bit r of its column, so three rows fill only bits 0 to 2, the top three of
    // eight.
    Columns expected(12, 0);
    expected[0] = 0x01;  // row 0, the first byte's top bit
    expected[7] = 0x04;  // row 2, the first byte's low bit
    expected[8] = 0x02;  // row 1, the second byte's top bit
    expected[11] = 0x01; // row 0
    EXPECT_EQ(glyphOf(read, U'\u00E9'), expected);
    EXPECT_EQ(glyphOf(read, U'x'), Columns(12, 0));
    EXPECT_EQ(glyphOf(read, U'e'), Columns{}) << "a character of a sequence found a glyph";
}

TEST(ConsoleFont, Psf2WithoutATableAndWithALongerHeader)
{
    // With a 40-byte header and flags 0, glyph data starts after the eight padding bytes and no
    // table follows.
    Psf2 font{.headerSize = 40, .glyphs = 128, .bytesPerGlyph = 8, .height = 8, .width = 8};
    font.data = std::string(128 * 8, '\0');
    font.data.replace('A' * 8, 8, diagonalGlyph());
    EXPECT_EQ(glyphOf(readConsoleFont(font.bytes()), U'A'), kDiagonalColumns);
}

TEST(ConsoleFont, RefusesWhatItCannotUseWithTheReason)
{
    const std::string glyphs256(256 * 8, '\0');
    // A readable two-glyph 8x8 font with no table and 16 data bytes, which each case breaks in one
    // field.
    Psf2 good{.flags = 0, .glyphs = 2, .bytesPerGlyph = 8, .height = 8, .width = 8};
    good.data = std::string(16, '\0');
    // Copies the good font, applies one change and serialises it, so each case differs from a
    // readable font only by that change.
    const auto psf2 = [&good](auto change) {
        Psf2 font = good;
        change(font);
        return font.bytes();
    };
    // Each input is paired with the exact reason it must be refused with.
    struct Case {
        std::string bytes;
        std::string problem;
    };
    // Sizes are matched so that only the named field fails. Nine rows take nine bytes; 33 columns
    // take five bytes a row, 40 in all; 16 bytes for an 8x8 glyph that needs 8 is the mismatch.
    // 0x10000 glyphs pass the count limit and fail on the absent data. The PSF1 case with mode
    // 0x04 shows that bit 2 also announces a table.
    const Case cases[] = {
        {"P1\n8 8\n", "is no console font: it starts neither as PSF1 nor as PSF2"},
        {"", "is no console font: it starts neither as PSF1 nor as PSF2"},
        {psf1(0x02, 16, std::string(256 * 16, '\0')),
         "is a console font 16 rows tall; scroll draws 8 rows and takes fonts of at most 8"},
        {psf2([](Psf2 &f) { f.height = 9, f.bytesPerGlyph = 9; }),
         "is a console font 9 rows tall; scroll draws 8 rows and takes fonts of at most 8"},
        {psf2([](Psf2 &f) { f.width = 33, f.bytesPerGlyph = 40; }),
         "is a console font 33 columns wide; scroll takes glyphs of at most 32 columns"},
        {psf2([](Psf2 &f) { f.height = 0; }),
         "is a damaged console font: its glyphs have no rows or no columns"},
        {psf2([](Psf2 &f) { f.width = 0; }),
         "is a damaged console font: its glyphs have no rows or no columns"},
        {psf2([](Psf2 &f) { f.glyphs = 0; }), "is a damaged console font: it holds no glyph"},
        {psf2([](Psf2 &f) { f.glyphs = 65537; }),
         "is a console font of 65537 glyphs; scroll takes fonts of at most 65536"},
        {psf2([](Psf2 &f) { f.bytesPerGlyph = 16; }),
         "is a damaged console font: its glyph size does not match its rows and columns"},
        {psf2([](Psf2 &f) { f.data.pop_back(); }),
         "is a damaged console font: its glyphs run beyond the end of the file"},
        {psf2([](Psf2 &f) { f.glyphs = 0x10000, f.data.clear(); }),
         "is a damaged console font: its glyphs run beyond the end of the file"},
        {psf2([](Psf2 &f) { f.headerSize = 31; }),
         "is a damaged console font: its header size lies outside the file"},
        {psf2([](Psf2 &f) { f.headerSize = 0xFFFFFFF0; }),
         "is a damaged console font: its header size lies outside the file"},
        {psf2([](Psf2 &f) { f.version = 1; }),
         "is a PSF2 font of version 1, which scroll does not know (only version 0)"},
        // Every byte of a header field counts, in little-endian order.
        {psf2([](Psf2 &f) { f.version = 0x04030201; }),
         "is a PSF2 font of version 67305985, which scroll does not know (only version 0)"},
        {psf2([](Psf2 &f) { f.flags = 1, f.table = "a\xFF"; }),
         "is a damaged console font: its Unicode table ends before its last glyph"},
        {psf2([](Psf2 &f) { f.flags = 1, f.table = "a\xFF\xC3\xFF"; }),
         "is a damaged console font: its Unicode table is not valid UTF-8"},
        {std::string("\x72\xB5\x4A\x86\0\0\0\0", 8),
         "is a damaged console font: its header is cut short"},
        {std::string("\x36\x04\x02", 3), "is a damaged console font: its header is cut short"},
        {psf1(0x00, 8, glyphs256.substr(1)),
         "is a damaged console font: its glyphs run beyond the end of the file"},
        {psf1(0x01, 8, glyphs256), // 512 glyphs said, 256 given
         "is a damaged console font: its glyphs run beyond the end of the file"},
        {psf1(0x02, 8, glyphs256, psf1Table(std::vector<std::vector<std::uint16_t>>(255))),
         "is a damaged console font: its Unicode table ends before its last glyph"},
        {psf1(0x04, 8, glyphs256, std::string(1, 'x')),
         "is a damaged console font: its Unicode table ends before its last glyph"},
    };
    // Each case must give no font and exactly its reason. The first check prints the expected
    // reason, so an input that was wrongly accepted can be identified.
    for (const Case &c : cases) {
        const ConsoleFontRead read = readConsoleFont(c.bytes);
        EXPECT_FALSE(read.font) << c.problem;
        EXPECT_EQ(read.problem, c.problem);
    }
}

TEST(ConsoleFont, EveryLimitIsKept)
{
    std::vector<std::vector<std::uint16_t>> entries(256);
    entries[0] = {U'a', U'b', U'c'};
    // The table is 256 entries, the first holding three characters and the rest empty: 8 plus 510
    // bytes. The file is therefore 4 + 2048 + 518 = 2570 bytes.
    const std::string font = psf1(0x02, 8, std::string(256 * 8, '\0'), psf1Table(entries));
    // Each limit sits exactly at what the font needs, so the font passes; each block below lowers
    // one limit by one and expects the matching refusal.
    const ConsoleFontLimits tight{
        .mostBytes = font.size(), .mostGlyphs = 256, .widest = 8, .mostCharacters = 3};
    EXPECT_TRUE(readConsoleFont(font, tight).font) << readConsoleFont(font, tight).problem;

    ConsoleFontLimits limits = tight;
    limits.mostBytes = font.size() - 1;
    // The reason names the limit, font.size() - 1, not the file's own size.
    EXPECT_EQ(readConsoleFont(font, limits).problem,
              "is larger than any console font scroll takes (" + std::to_string(font.size() - 1) +
                  " bytes)");
    limits = tight;
    limits.mostGlyphs = 255;
    EXPECT_EQ(readConsoleFont(font, limits).problem,
              "is a console font of 256 glyphs; scroll takes fonts of at most 255");
    limits = tight;
    limits.widest = 7;
    EXPECT_EQ(readConsoleFont(font, limits).problem,
              "is a console font 8 columns wide; scroll takes glyphs of at most 7 columns");
    limits = tight;
    limits.mostCharacters = 2;
    EXPECT_EQ(readConsoleFont(font, limits).problem,
              "is a console font whose Unicode table holds more than 2 characters");
}

TEST(ConsoleFont, GzipIsToldByItsFirstTwoBytes)
{
    // Only the first two bytes, 1F 8B, decide. One byte alone, a wrong second byte, or a PSF1
    // marker is not gzip.
    EXPECT_TRUE(isGzip("\x1F\x8B\x08"));
    EXPECT_FALSE(isGzip("\x1F"));
    EXPECT_FALSE(isGzip("\x1F\x8C"));
    EXPECT_FALSE(isGzip(std::string("\x36\x04", 2)));
}
