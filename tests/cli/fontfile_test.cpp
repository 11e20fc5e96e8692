// Console font files as scroll --font reads them: gzip-compressed or not, one gzip member or
// several, damaged, too large once unpacked, unreadable; and a font Debian ships.
#include "cli/fontfile.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <filesystem>
#include <fstream>

using namespace maskcli;

namespace {

using Columns = std::vector<quillet::GlyphColumn>;

std::string gzipped(std::string_view bytes)
{
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&stream, uLong(bytes.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// A PSF1 font of 256 glyphs without a table, glyph 'A' a diagonal: column x is row x.
std::string plainFont()
{
    std::string glyphs(256 * 8, '\0');
    for (int row = 0; row < 8; ++row)
        glyphs['A' * 8 + row] = char(0x80 >> row);
    return std::string("\x36\x04\x00\x08", 4) + glyphs;
}

const Columns kDiagonal{0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};

Columns glyphA(const quillet::ConsoleFontRead &read)
{
    if (!read.font) {
        ADD_FAILURE() << "refused: " << read.problem;
        return {};
    }
    const auto glyph = read.font->glyph(U'A');
    return glyph ? Columns(glyph->begin(), glyph->end()) : Columns{};
}

std::string fileWith(std::string_view name, std::string_view bytes)
{
    const std::string path = testing::TempDir() + std::string(name);
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

} // namespace

TEST(FontFile, PlainAndGzipFontsReadAlike)
{
    EXPECT_EQ(glyphA(fontFromBytes(plainFont())), kDiagonal);
    EXPECT_EQ(glyphA(fontFromBytes(gzipped(plainFont()))), kDiagonal);
    // gzip reads members one after another, and so does this.
    const std::string font = plainFont();
    const std::string twoMembers = gzipped(font.substr(0, 100)) + gzipped(font.substr(100));
    EXPECT_EQ(glyphA(fontFromBytes(twoMembers)), kDiagonal);
}

TEST(FontFile, DamagedOrOversizedGzipIsRefused)
{
    const std::string packed = gzipped(plainFont());
    EXPECT_EQ(fontFromBytes(packed.substr(0, packed.size() / 2)).problem,
              "is a damaged gzip file: it ends early");
    std::string corrupt = packed;
    corrupt[10] = char(0xFF); // the first deflate block: an invalid block type
    EXPECT_TRUE(fontFromBytes(corrupt).problem.starts_with("is a damaged gzip file: "))
        << fontFromBytes(corrupt).problem;
    EXPECT_FALSE(fontFromBytes(corrupt).font);

    // Small when packed, beyond the limit once unpacked: stopped there.
    const quillet::ConsoleFontLimits limits{.mostBytes = 4096};
    const std::string bomb = gzipped(std::string(1 << 20, '\0'));
    EXPECT_LT(bomb.size(), 4096u);
    EXPECT_EQ(fontFromBytes(bomb, limits).problem,
              "is larger than any console font scroll takes (4096 bytes) once decompressed");
    EXPECT_EQ(fontFromBytes(gzipped(plainFont()).append(5000, 'x'), limits).problem,
              "is larger than any console font scroll takes (4096 bytes)");
    // The default limit, in the unit it is set in.
    EXPECT_EQ(fontFromBytes(gzipped(std::string(5 << 20, '\0'))).problem,
              "is larger than any console font scroll takes (4 MiB) once decompressed");
}

// A font that unpacks to more than zlib's output buffer takes several rounds, each whole.
TEST(FontFile, ALargeFontUnpacksInSeveralRounds)
{
    // PSF2 without a table: 10,000 glyphs of 8 bytes, 'A' the diagonal.
    std::string font("\x72\xB5\x4A\x86", 4);
    for (const std::uint32_t field : {0u, 32u, 0u, 10000u, 8u, 8u, 8u})
        for (int shift = 0; shift < 32; shift += 8)
            font += char(field >> shift & 0xFF);
    std::string glyphs(10000 * 8, '\x55'); // not all blank, so that it packs less well
    for (int row = 0; row < 8; ++row)
        glyphs['A' * 8 + row] = char(0x80 >> row);
    font += glyphs;
    ASSERT_GT(font.size(), std::size_t(1) << 16);
    EXPECT_EQ(glyphA(fontFromBytes(gzipped(font))), kDiagonal);
}

TEST(FontFile, FilesAreReadWithinTheLimit)
{
    const std::string plain = fileWith("plain.psf", plainFont());
    const std::string packed = fileWith("packed.psf.gz", gzipped(plainFont()));
    EXPECT_EQ(glyphA(readFontFile(plain).read), kDiagonal);
    EXPECT_EQ(glyphA(readFontFile(packed).read), kDiagonal);
    std::filesystem::remove(plain);
    std::filesystem::remove(packed);
    EXPECT_EQ(readFontFile(testing::TempDir() + "no-such-font.psf").readError,
              "No such file or directory");
    EXPECT_EQ(readFontFile(testing::TempDir()).readError, "Is a directory");
    // An endless file is read only up to the limit.
    const FontFileRead endless = readFontFile("/dev/zero", {.mostBytes = 1 << 16});
    EXPECT_EQ(endless.readError, "");
    EXPECT_EQ(endless.read.problem, "is larger than any console font scroll takes (65536 bytes)");
}

// Debian's console-setup-linux ships this one: PSF1 with a Unicode table, 8 rows.
TEST(FontFile, ReadsDebiansLat2Vga8)
{
    const std::string path = "/usr/share/consolefonts/Lat2-VGA8.psf.gz";
    ASSERT_TRUE(std::filesystem::exists(path))
        << "install console-setup-linux (scripts/install-deps.sh)";
    const FontFileRead file = readFontFile(path);
    ASSERT_TRUE(file.read.font) << file.read.problem << file.readError;
    const quillet::ColumnFont &font = *file.read.font;
    // The VGA "A": rows 0x30 0x78 0xCC 0xCC 0xFC 0xCC 0xCC 0x00, read as columns.
    EXPECT_EQ(glyphA(file.read), (Columns{0x7C, 0x7E, 0x13, 0x13, 0x7E, 0x7C, 0x00, 0x00}));
    EXPECT_TRUE(font.glyph(U'\u0161')) << "Latin-2's s with caron";
    EXPECT_FALSE(font.glyph(U'\u4E2D')) << "a CJK character";
    EXPECT_EQ(font.spacing, 0);
}
