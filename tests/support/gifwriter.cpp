// LZW kept trivial: a clear code after every two pixels keeps the code table from growing, so
// every code is three bits wide. Larger than a real encoder's output, and as valid.
#include "tests/support/gifwriter.h"

#include <algorithm>

namespace testsupport {

namespace {

constexpr int kMinimumCodeSize = 2; // four colours
constexpr unsigned kClearCode = 1u << kMinimumCodeSize;
constexpr unsigned kEndCode = kClearCode + 1;
constexpr int kCodeBits = kMinimumCodeSize + 1;

void putWord(std::string &out, int value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// Codes packed from the least significant bit up, in sub-blocks of at most 255 bytes.
std::string imageData(const std::vector<std::uint8_t> &pixels)
{
    std::vector<unsigned char> bytes;
    unsigned accumulator = 0;
    int bits = 0;
    const auto put = [&](unsigned code) {
        accumulator |= code << bits;
        bits += kCodeBits;
        while (bits >= 8) {
            bytes.push_back(static_cast<unsigned char>(accumulator & 0xFF));
            accumulator >>= 8;
            bits -= 8;
        }
    };
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (i % 2 == 0)
            put(kClearCode);
        put(pixels[i]);
    }
    put(kEndCode);
    if (bits > 0)
        bytes.push_back(static_cast<unsigned char>(accumulator & 0xFF));

    std::string out(1, static_cast<char>(kMinimumCodeSize));
    for (std::size_t start = 0; start < bytes.size(); start += 255) {
        const std::size_t length = std::min<std::size_t>(255, bytes.size() - start);
        out += static_cast<char>(length);
        out.append(reinterpret_cast<const char *>(bytes.data() + start), length);
    }
    out += '\0';
    return out;
}

} // namespace

GifFrame GifFrame::filled(int left, int top, int width, int height, std::uint8_t colour)
{
    GifFrame frame;
    frame.left = left;
    frame.top = top;
    frame.width = width;
    frame.height = height;
    frame.pixels.assign(std::size_t(width) * std::size_t(height), colour);
    return frame;
}

GifFrame &GifFrame::set(int x, int y, std::uint8_t colour)
{
    pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = colour;
    return *this;
}

std::string gifOf(int width, int height, const std::vector<GifFrame> &frames,
                  std::uint8_t background)
{
    std::string out = "GIF89a";
    putWord(out, width);
    putWord(out, height);
    out += static_cast<char>(0x80 | 0x10 | (kMinimumCodeSize - 1)); // a global table of 4
    out += static_cast<char>(background);
    out += '\0';
    for (const unsigned rgb : {0x000000u, 0xFFFFFFu, 0xFF0000u, 0x00FF00u}) {
        out += static_cast<char>((rgb >> 16) & 0xFF);
        out += static_cast<char>((rgb >> 8) & 0xFF);
        out += static_cast<char>(rgb & 0xFF);
    }
    out += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19); // loop for ever
    for (const GifFrame &frame : frames) {
        out += "\x21\xF9\x04";
        out += static_cast<char>((static_cast<int>(frame.disposal) << 2) |
                                 (frame.transparent ? 1 : 0));
        putWord(out, frame.delayHundredths);
        out += static_cast<char>(frame.transparent.value_or(0));
        out += '\0';
        out += '\x2C';
        putWord(out, frame.left);
        putWord(out, frame.top);
        putWord(out, frame.width);
        putWord(out, frame.height);
        out += '\0'; // no local colour table, not interlaced
        out += imageData(frame.pixels);
    }
    out += '\x3B';
    return out;
}

} // namespace testsupport
