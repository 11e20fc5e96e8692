// Digits are drawn from a picture of where each segment lies; a lit segment is a heavy stroke
// (or "-", "|", "/", "\" in ASCII), a dark one a row of faint dots, so no colour is needed.
#include "core/maskart.h"

#include "core/segments.h"

#include <array>
#include <string_view>

namespace quillet {

namespace {

// Where each segment lies: one letter per character cell, blank where nothing is drawn.
// clang-format off
// Seg7: A..G and the point ".".
constexpr std::array<std::string_view, 7> kSeg7Picture{
    " AAAAA",
    "F     B",
    "F     B",
    " GGGGG",
    "E     C",
    "E     C",
    " DDDDD  .",
};
// Seg14: G1 is "g" and G2 "G" (the segment table's marks), the diagonals meet the centre bars J
// and M in the middle.
constexpr std::array<std::string_view, 7> kSeg14Picture{
    " AAAAA",
    "FH J KB",
    "F HJK B",
    " gg GG",
    "E LMN C",
    "EL M NC",
    " DDDDD  .",
};
// clang-format on

// The row of the digit's segment table that a cell of its picture marks; -1 for none. (An index,
// not a pointer: a sanitized, position-independent build cannot compare a pointer into the table
// with null while compiling.)
constexpr int segmentMarked(Display digit, char cell)
{
    const auto segments = segmentsOf(digit);
    for (std::size_t row = 0; row < segments.size(); ++row) {
        if (segments[row].art == cell)
            return int(row);
    }
    return -1;
}

constexpr bool marksOnlySegments(Display digit, const std::array<std::string_view, 7> &picture)
{
    for (std::string_view line : picture) {
        for (char cell : line) {
            if (cell != ' ' && segmentMarked(digit, cell) < 0)
                return false;
        }
    }
    return true;
}
static_assert(marksOnlySegments(Display::Seg7, kSeg7Picture));
static_assert(marksOnlySegments(Display::Seg14, kSeg14Picture));

std::string_view strokeText(Stroke stroke, bool lit, ArtStyle style)
{
    if (style == ArtStyle::Ascii) {
        if (!lit)
            return ".";
        switch (stroke) {
        case Stroke::Across:
            return "-";
        case Stroke::Down:
            return "|";
        case Stroke::Backslash:
            return "\\";
        case Stroke::Slash:
            return "/";
        case Stroke::Point:
            return "o";
        }
    }
    if (!lit)
        return "\u00B7"; // middle dot
    switch (stroke) {
    case Stroke::Across:
        return "\u2501"; // heavy horizontal
    case Stroke::Down:
        return "\u2503"; // heavy vertical
    case Stroke::Backslash:
        return "\u2572";
    case Stroke::Slash:
        return "\u2571";
    case Stroke::Point:
        return "\u25CF"; // black circle
    }
    return "";
}

template <typename Bits>
std::string drawDigit(Display digit, const std::array<std::string_view, 7> &picture,
                      const Bits &bits, ArtStyle style)
{
    std::string out;
    for (std::string_view line : picture) {
        for (char cell : line) {
            if (cell == ' ') {
                out += ' ';
                continue;
            }
            // Every mark is checked above.
            const Segment &segment = segmentsOf(digit)[std::size_t(segmentMarked(digit, cell))];
            out += strokeText(segment.stroke, isLit(bits[segment.bit]), style);
        }
        out += '\n';
    }
    return out;
}

} // namespace

std::string seg7Art(const D1Bits &d1bm, ArtStyle style)
{
    return drawDigit(Display::Seg7, kSeg7Picture, d1bm, style);
}

std::string seg14Art(const D2Bits &d2bm, ArtStyle style)
{
    return drawDigit(Display::Seg14, kSeg14Picture, d2bm, style);
}

std::string matrixArt(const MatrixBits &mtbm, ArtStyle style)
{
    const std::string_view lit = style == ArtStyle::Unicode ? "\u25CF" : "#";
    const std::string_view dark = style == ArtStyle::Unicode ? "\u00B7" : ".";
    std::string out;
    for (int r = 0; r < kMatrixSize; ++r) {
        for (int c = 0; c < kMatrixSize; ++c) {
            if (c > 0)
                out += ' ';
            out += isLit(mtbm[c][r]) ? lit : dark;
        }
        out += '\n';
    }
    return out;
}

} // namespace quillet
