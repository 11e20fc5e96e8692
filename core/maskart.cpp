// Digits are drawn from a picture of where each segment lies; a lit segment is a heavy stroke
// (or "-", "|", "/", "\" in ASCII), a dark one a row of faint dots, so no colour is needed.
#include "core/maskart.h"

#include <array>
#include <string_view>

namespace quillet {

namespace {

enum class Stroke { Across, Down, Backslash, Slash, Point };

struct Segment {
    int bit;
    Stroke stroke;
};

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
// Seg14: G1 is "g" and G2 "G", the diagonals meet the centre bars J and M in the middle.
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

Segment seg7Segment(char letter)
{
    switch (letter) {
    case 'A':
        return {0, Stroke::Across};
    case 'B':
        return {1, Stroke::Down};
    case 'C':
        return {2, Stroke::Down};
    case 'D':
        return {3, Stroke::Across};
    case 'E':
        return {4, Stroke::Down};
    case 'F':
        return {5, Stroke::Down};
    case 'G':
        return {6, Stroke::Across};
    default:
        return {7, Stroke::Point};
    }
}

Segment seg14Segment(char letter)
{
    switch (letter) {
    case 'g':
        return {6, Stroke::Across};
    case 'G':
        return {7, Stroke::Across};
    case 'H':
        return {8, Stroke::Backslash};
    case 'J':
        return {9, Stroke::Down};
    case 'K':
        return {10, Stroke::Slash};
    case 'L':
        return {11, Stroke::Slash};
    case 'M':
        return {12, Stroke::Down};
    case 'N':
        return {13, Stroke::Backslash};
    case '.':
        return {14, Stroke::Point};
    default:
        return seg7Segment(letter); // the six outer bars are the seven-segment digit's
    }
}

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

template <typename Bits, typename Lookup>
std::string drawDigit(const std::array<std::string_view, 7> &picture, const Bits &bits,
                      Lookup segmentOf, ArtStyle style)
{
    std::string out;
    for (std::string_view line : picture) {
        for (char cell : line) {
            if (cell == ' ') {
                out += ' ';
                continue;
            }
            const Segment segment = segmentOf(cell);
            out += strokeText(segment.stroke, isLit(bits[segment.bit]), style);
        }
        out += '\n';
    }
    return out;
}

} // namespace

std::string seg7Art(const D1Bits &d1bm, ArtStyle style)
{
    return drawDigit(kSeg7Picture, d1bm, seg7Segment, style);
}

std::string seg14Art(const D2Bits &d2bm, ArtStyle style)
{
    return drawDigit(kSeg14Picture, d2bm, seg14Segment, style);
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
