// Linux console fonts, PSF1 and PSF2 as kbd and console-setup ship them, read into a matrix font.
// The file comes from the user and may be anything: every count and size read from it is checked
// against the file's length and against limits before it is used.
#pragma once

#include "core/columnfont.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillet {

struct ConsoleFontLimits {
    std::size_t mostBytes = std::size_t(4) << 20; // the whole file, decompressed
    std::uint32_t mostGlyphs = 65536;
    std::uint32_t widest = 32;                         // columns of a glyph
    std::size_t mostCharacters = std::size_t(1) << 20; // entries of the Unicode table
};

struct ConsoleFontRead {
    std::optional<ColumnFont> font;
    // Otherwise why not, worded to follow the file's name: "is no console font (...)".
    std::string problem;
};

// Reads an uncompressed PSF1 or PSF2 font of at most eight rows; shorter glyphs stand at the top.
// Characters find their glyphs through the font's Unicode table; a font without one covers
// ASCII only, its glyph n being character n. The font's cells hold their own spacing: 0.
ConsoleFontRead readConsoleFont(std::string_view bytes, const ConsoleFontLimits &limits = {});

// Why a file beyond the limit on bytes is refused: "is larger than any console font scroll takes
// (4 MiB)".
std::string tooLargeProblem(const ConsoleFontLimits &limits);

// Whether the bytes start as gzip does (kbd's fonts come compressed).
bool isGzip(std::string_view bytes);

} // namespace quillet
