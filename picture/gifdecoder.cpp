// A GIF is a header, a screen descriptor with its colour table, then blocks: extensions (a
// graphic control extension says how the next image is shown) and images, each image's pixels
// LZW codes in sub-blocks, and a trailer. The block structure has been walked before
// (picturestructure.h); here a block that ends early simply ends the reading.
#include "picture/gifdecoder.h"

#include "picture/framesink.h"

#include <algorithm>

namespace picture {

namespace {

constexpr std::uint8_t kExtension = 0x21;
constexpr std::uint8_t kImage = 0x2C;
constexpr std::uint8_t kGraphicControl = 0xF9;
constexpr std::uint8_t kColourTableFlag = 0x80;
constexpr std::uint8_t kInterlacedFlag = 0x40;
constexpr int kLargestCodeBits = 12;
constexpr int kCodes = 1 << kLargestCodeBits;

int word(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return bytes[at] | bytes[at + 1] << 8;
}

// Disposal 3 restores the area; some encoders write 4 for it, which browsers read alike. The
// others (0, 1, 5 to 7) leave the image where it is.
GifImage::Disposal disposalOf(int method)
{
    if (method == 2)
        return GifImage::Disposal::Background;
    if (method == 3 || method == 4)
        return GifImage::Disposal::Previous;
    return GifImage::Disposal::Keep;
}

// The codes of an image's data, least significant bit first, across its sub-blocks.
class CodeReader {
public:
    CodeReader(std::span<const std::uint8_t> bytes, std::size_t at) : bytes(bytes), at(at) {}

    // The next code of `bits` bits; nothing when the data ends first.
    std::optional<int> code(int bits)
    {
        while (held < bits) {
            if (left == 0) {
                if (at >= bytes.size() || bytes[at] == 0)
                    return std::nullopt;
                left = bytes[at++];
            }
            if (at >= bytes.size())
                return std::nullopt;
            accumulator |= std::uint32_t(bytes[at++]) << held;
            held += 8;
            --left;
        }
        const int value = int(accumulator & ((1u << bits) - 1));
        accumulator >>= bits;
        held -= bits;
        return value;
    }

private:
    std::span<const std::uint8_t> bytes;
    std::size_t at;
    std::size_t left = 0; // bytes left in the current sub-block
    std::uint32_t accumulator = 0;
    int held = 0;
};

// Where each pixel of the data goes: the image's rows in the order the data gives them
// (interlaced: every 8th from 0, every 8th from 4, every 4th from 2, every 2nd from 1), and
// only the part on the screen kept.
class Placement {
public:
    Placement(int fullWidth, int fullHeight, bool interlaced, GifImage &image, int offsetX,
              int offsetY)
        : fullWidth(fullWidth), image(image), offsetX(offsetX), offsetY(offsetY)
    {
        if (interlaced) {
            for (const auto &[start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
                for (int row = start; row < fullHeight; row += step)
                    rows.push_back(row);
        } else {
            for (int row = 0; row < fullHeight; ++row)
                rows.push_back(row);
        }
        // Past the last data row that reaches the screen, nothing more shows.
        for (std::size_t s = 0; s < rows.size(); ++s)
            if (rows[s] - offsetY >= 0 && rows[s] - offsetY < image.height)
                pixelsShown = std::uint64_t(s + 1) * std::uint64_t(fullWidth);
    }

    bool done() const { return next >= pixelsShown; }

    void put(std::int16_t index)
    {
        const std::size_t dataRow = std::size_t(next / std::uint64_t(fullWidth));
        const int x = int(next % std::uint64_t(fullWidth)) - offsetX;
        const int y = rows[dataRow] - offsetY;
        if (x >= 0 && x < image.width && y >= 0 && y < image.height)
            image.indices[std::size_t(y) * std::size_t(image.width) + std::size_t(x)] = index;
        ++next;
    }

private:
    int fullWidth;
    GifImage &image;
    int offsetX, offsetY; // of the shown part within the whole image
    std::vector<int> rows;
    std::uint64_t pixelsShown = 0;
    std::uint64_t next = 0;
};

// The LZW decoding of GIF: a clear code empties the table, an end code ends the data; the code
// one beyond the table is the previous string and its own first index. False for a code that
// names nothing yet. Data that ends early leaves the rest of the image out.
bool decodeLzw(CodeReader &reader, int minimumBits, Placement &placement)
{
    const int clear = 1 << minimumBits;
    const int end = clear + 1;
    std::array<std::uint16_t, kCodes> prefix{};
    std::array<std::uint8_t, kCodes> suffix{};
    std::array<std::uint16_t, kCodes> length{};
    for (int code = 0; code < clear; ++code) {
        suffix[std::size_t(code)] = std::uint8_t(code);
        length[std::size_t(code)] = 1;
    }
    std::array<std::uint8_t, kCodes> string{};
    int bits = minimumBits + 1;
    int available = clear + 2;
    std::optional<int> previous;
    while (!placement.done()) {
        const std::optional<int> read = reader.code(bits);
        if (!read || *read == end)
            return true;
        const int code = *read;
        if (code == clear) {
            bits = minimumBits + 1;
            available = clear + 2;
            previous.reset();
            continue;
        }
        // After a clear code, a colour's own code; else any in the table, or the one beyond it.
        const bool inTable = code < available;
        if (previous ? code > available : code >= clear)
            return false;
        // The string of a code in the table; of the one beyond it, the previous string.
        const int known = inTable ? code : *previous;
        std::size_t size = length[std::size_t(known)];
        int walk = known;
        for (std::size_t k = size; k-- > 0;) {
            string[k] = suffix[std::size_t(walk)];
            walk = prefix[std::size_t(walk)];
        }
        if (!inTable)
            string[size++] = string[0];
        if (previous && available < kCodes) {
            prefix[std::size_t(available)] = std::uint16_t(*previous);
            suffix[std::size_t(available)] = string[0];
            length[std::size_t(available)] = std::uint16_t(length[std::size_t(*previous)] + 1);
            ++available;
            if (available == 1 << bits && bits < kLargestCodeBits)
                ++bits;
        }
        for (std::size_t k = 0; k < size && !placement.done(); ++k)
            placement.put(string[k]);
        previous = code;
    }
    return true;
}

} // namespace

GifDecoder::GifDecoder(std::span<const std::uint8_t> bytes) : bytes(bytes)
{
    const std::span<const std::uint8_t> screen = readBytes(13);
    if (screen.empty() || !readPalette(screen[10], globalPalette))
        return;
    width = word(screen, 6);
    height = word(screen, 8);
}

bool GifDecoder::readByte(std::uint8_t &value)
{
    if (at >= bytes.size())
        return false;
    value = bytes[at++];
    return true;
}

std::span<const std::uint8_t> GifDecoder::readBytes(std::size_t count)
{
    if (bytes.size() - at < count)
        return {};
    const std::span<const std::uint8_t> read = bytes.subspan(at, count);
    at += count;
    return read;
}

// A table of 2^(n+1) colours when the flag is set; the palette's other entries stay black.
bool GifDecoder::readPalette(std::uint8_t packed, std::array<quillet::Rgba, 256> &palette)
{
    palette.fill(quillet::Rgba{0, 0, 0, 255});
    if (!(packed & kColourTableFlag))
        return true;
    const std::size_t colours = std::size_t(2) << (packed & 7);
    const std::span<const std::uint8_t> table = readBytes(3 * colours);
    if (table.empty())
        return false;
    for (std::size_t i = 0; i < colours; ++i)
        palette[i] = {table[3 * i], table[3 * i + 1], table[3 * i + 2], 255};
    return true;
}

bool GifDecoder::skipSubBlocks()
{
    for (std::uint8_t length = 0;;) {
        if (!readByte(length))
            return false;
        if (length == 0)
            return true;
        if (readBytes(length).empty())
            return false;
    }
}

// A graphic control extension sets how the next image is shown; other extensions are skipped.
bool GifDecoder::readExtension(Control &control)
{
    std::uint8_t label = 0;
    if (!readByte(label))
        return false;
    if (label == kGraphicControl && at < bytes.size() && bytes[at] >= 4 && bytes.size() - at > 4) {
        const std::uint8_t packed = bytes[at + 1];
        control.disposal = disposalOf((packed >> 2) & 7);
        control.delayHundredths = word(bytes, at + 2);
        control.transparent.reset();
        if (packed & 1)
            control.transparent = bytes[at + 4];
    }
    return skipSubBlocks();
}

std::optional<GifImage> GifDecoder::readImage(const Control &control)
{
    const std::span<const std::uint8_t> descriptor = readBytes(9);
    if (descriptor.empty())
        return std::nullopt;
    GifImage image;
    image.palette = globalPalette;
    if (descriptor[8] & kColourTableFlag && !readPalette(descriptor[8], image.palette))
        return std::nullopt;
    const int left = word(descriptor, 0), top = word(descriptor, 2);
    const int fullWidth = word(descriptor, 4), fullHeight = word(descriptor, 6);
    image.left = std::min(left, width);
    image.top = std::min(top, height);
    image.width = std::min(left + fullWidth, width) - image.left;
    image.height = std::min(top + fullHeight, height) - image.top;
    image.indices.assign(std::size_t(image.width) * std::size_t(image.height), GifImage::kLeftOut);
    image.transparent = control.transparent;
    image.disposal = control.disposal;
    image.delayMs = playedDelayMs(control.delayHundredths * 10);

    std::uint8_t minimumBits = 0;
    if (!readByte(minimumBits))
        return std::nullopt;
    if (minimumBits < 1 || minimumBits > 8) { // indices have 8 bits at most
        undecodable = true;
        return std::nullopt;
    }
    CodeReader reader(bytes, at);
    Placement placement(fullWidth, fullHeight, descriptor[8] & kInterlacedFlag, image,
                        image.left - left, image.top - top);
    if (!decodeLzw(reader, minimumBits, placement)) {
        undecodable = true;
        return std::nullopt;
    }
    if (!skipSubBlocks())
        return std::nullopt;
    return image;
}

std::optional<GifImage> GifDecoder::next()
{
    Control control;
    std::uint8_t kind = 0;
    while (!undecodable && width > 0 && readByte(kind)) {
        if (kind == kExtension) {
            if (!readExtension(control))
                return std::nullopt;
        } else if (kind == kImage) {
            return readImage(control);
        } else {
            return std::nullopt; // the trailer, or damage the walk has reported
        }
    }
    return std::nullopt;
}

} // namespace picture
