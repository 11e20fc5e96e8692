// Two codings: the plain one keeps LZW trivial (a clear code after every two pixels, so that the
// table never grows), the compressed one is LZW as encoders write it.
#include "tests/support/gifwriter.h"

#include <algorithm>
#include <map>
#include <utility>

namespace testsupport {

namespace {

// Twelve bits is the widest code GIF allows, so at most 1 << 12 = 4096 codes can be assigned.
constexpr int kLargestCodeBits = 12;

// Writes a little-endian 16-bit value. For example, 300 is written as 0x2C then 0x01.
void putWord(std::string &out, int value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// Finds the smallest width whose 2^bits holds paletteSize: 4 gives 2, 5 gives 3 and 256 gives 8. A
// size of 1 or less still gives 1.
int bitsFor(int paletteSize)
{
    int bits = 1;
    while ((1 << bits) < paletteSize)
        ++bits;
    return bits;
}

// Codes packed from the least significant bit up.
class CodeWriter {
public:
    // The code goes above the bits already held, and whole bytes leave from the low end. For
    // example, put(4,3) then put(1,3) leaves an accumulator of 12 with 6 bits held. A code must
    // fit in its bits.
    void put(unsigned code, int bits)
    {
        accumulator |= code << held;
        held += bits;
        while (held >= 8) {
            bytes.push_back(static_cast<unsigned char>(accumulator & 0xFF));
            accumulator >>= 8;
            held -= 8;
        }
    }
    std::vector<unsigned char> finished()
    {
        // The last partial byte goes out with its unused high bits zero.
        if (held > 0)
            bytes.push_back(static_cast<unsigned char>(accumulator & 0xFF));
        return bytes;
    }

private:
    std::vector<unsigned char> bytes;
    unsigned accumulator = 0;
    int held = 0;
};

std::vector<unsigned char> plainCodes(const std::vector<std::uint8_t> &pixels, int minimumBits)
{
    // With minimumBits 2, clear is 4, end is 5 and codes are 3 bits wide. After a clear, a decoder
    // adds at most one entry (clear+2) before the next clear, so its table never reaches 1 << bits
    // and the width never grows.
    const unsigned clear = 1u << minimumBits;
    const int bits = minimumBits + 1;
    CodeWriter writer;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (i % 2 == 0)
            writer.put(clear, bits);
        writer.put(pixels[i], bits);
    }
    // The end-of-information code, clear+1, is written at the same width.
    writer.put(clear + 1, bits);
    return writer.finished();
}

// A code is written in the width that holds every code assigned so far; once all 4096 are
// assigned, the table stays as it is (a "deferred clear").
std::vector<unsigned char> compressedCodes(const std::vector<std::uint8_t> &pixels, int minimumBits)
{
    // Codes below clear are single pixels, clear+1 ends the data, and new strings are numbered
    // from clear+2. The table maps a prefix code plus its next pixel to a code.
    const unsigned clear = 1u << minimumBits;
    int bits = minimumBits + 1;
    unsigned next = clear + 2;
    std::map<std::pair<unsigned, std::uint8_t>, unsigned> table;
    CodeWriter writer;
    // The width is checked after each write against the codes assigned so far. For example, with
    // bits 3, once next reaches 8 the following codes take 4 bits, up to 12.
    const auto emit = [&](unsigned code) {
        writer.put(code, bits);
        if (next >= (1u << bits) && bits < kLargestCodeBits)
            ++bits;
    };
    writer.put(clear, bits);
    // Empty pixels give just a clear code and an end code.
    if (!pixels.empty()) {
        unsigned current = pixels.front();
        for (std::size_t i = 1; i < pixels.size(); ++i) {
            // The current string keeps growing for as long as its extension by the next pixel is
            // already in the table.
            const auto found = table.find({current, pixels[i]});
            if (found != table.end()) {
                current = found->second;
                continue;
            }
            emit(current);
            // Once 4096 codes exist, no entries are added and no clear is written, so the codes
            // stay 12 bits wide.
            if (next < (1u << kLargestCodeBits))
                table[{current, pixels[i]}] = next++;
            current = pixels[i];
        }
        // Writes the string still pending after the last pixel.
        emit(current);
    }
    writer.put(clear + 1, bits);
    return writer.finished();
}

// The rows in the order an interlaced image stores them.
std::vector<std::uint8_t> storedOrder(const GifFrame &frame)
{
    if (!frame.interlaced)
        return frame.pixels;
    std::vector<std::uint8_t> stored;
    // The rows go in four passes. For example, a height of 5 is stored as rows 0, 4, 2, 1, 3.
    for (const auto &[start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
        for (int row = start; row < frame.height; row += step)
            stored.insert(stored.end(), frame.pixels.begin() + row * frame.width,
                          frame.pixels.begin() + (row + 1) * frame.width);
    return stored;
}

// The code size, then the codes in sub-blocks of at most 255 bytes.
std::string imageData(const GifFrame &frame, GifCoding coding, int minimumBits)
{
    const std::vector<std::uint8_t> pixels = storedOrder(frame);
    const std::vector<unsigned char> bytes = coding == GifCoding::Plain
                                                 ? plainCodes(pixels, minimumBits)
                                                 : compressedCodes(pixels, minimumBits);
    // The minimum code size comes first, then each sub-block prefixed by its length, then a
    // zero-length block. For example, 300 bytes of codes become blocks of 255 and 45.
    std::string out(1, static_cast<char>(minimumBits));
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
    // The multiplication is done in size_t, so large sizes cannot overflow int.
    frame.pixels.assign(std::size_t(width) * std::size_t(height), colour);
    return frame;
}

GifFrame &GifFrame::set(int x, int y, std::uint8_t colour)
{
    // There is no bounds check: x must be below width and y below height.
    pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] = colour;
    return *this;
}

std::string gifOf(int width, int height, const std::vector<GifFrame> &frames,
                  std::uint8_t background, GifCoding coding, int paletteSize)
{
    const int tableBits = bitsFor(paletteSize);
    // GIF needs a minimum code size of at least 2, so a palette of 2 colours (tableBits 1) still
    // codes with 2.
    const int minimumBits = std::max(2, tableBits);
    std::string out = "GIF89a";
    putWord(out, width);
    putWord(out, height);
    // The low three bits give a table of 2^tableBits entries.
    out += static_cast<char>(0x80 | 0x10 | (tableBits - 1)); // a global table
    // The background index is followed by a pixel aspect ratio of 0.
    out += static_cast<char>(background);
    out += '\0';
    // Entries 0 to 3 are the named colours, and the rest are grey with i in each channel, so index
    // 7 is 0x070707.
    for (int i = 0; i < (1 << tableBits); ++i) {
        static constexpr unsigned kNamed[] = {0x000000u, 0xFFFFFFu, 0xFF0000u, 0x00FF00u};
        const unsigned grey = unsigned(i) * 0x010101u;
        const unsigned rgb = i < 4 ? kNamed[i] : grey;
        out += static_cast<char>((rgb >> 16) & 0xFF);
        out += static_cast<char>((rgb >> 8) & 0xFF);
        out += static_cast<char>(rgb & 0xFF);
    }
    out += std::string("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19); // loop for ever
    for (const GifFrame &frame : frames) {
        // Each frame has a graphic control block. The disposal goes in bits 2 to 4 and the
        // transparency flag in bit 0, so Background disposal with a transparent index gives
        // (2<<2)|1 = 9.
        out += "\x21\xF9\x04";
        out += static_cast<char>((static_cast<int>(frame.disposal) << 2) |
                                 (frame.transparent ? 1 : 0));
        putWord(out, frame.delayHundredths);
        // With no transparent index, 0 is written but the flag stays clear.
        out += static_cast<char>(frame.transparent.value_or(0));
        out += '\0';
        // The image descriptor follows: the frame's place and size within the screen.
        out += '\x2C';
        putWord(out, frame.left);
        putWord(out, frame.top);
        putWord(out, frame.width);
        putWord(out, frame.height);
        out += static_cast<char>(frame.interlaced ? 0x40 : 0); // no local colour table
        out += imageData(frame, coding, minimumBits);
    }
    // The trailer byte ends the file.
    out += '\x3B';
    return out;
}

} // namespace testsupport
