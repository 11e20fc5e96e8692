// A GIF is a header, a screen descriptor with its colour table, then blocks: extensions and
// images, each carrying its data in sub-blocks that a zero length ends, and a trailer. A PNG is
// a signature, then chunks of a length, a type, the data and a checksum, up to IEND.
#include "picture/picturestructure.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

namespace picture {

namespace {

constexpr char kExtension = 0x21;
constexpr char kImage = 0x2C;
constexpr char kTrailer = 0x3B;
constexpr unsigned char kColourTableFlag = 0x80;

class Walker {
public:
    explicit Walker(QIODevice &device) : device(device) {}

    // Reads `count` bytes into `into`, or past them when it is null.
    bool bytes(qint64 count, unsigned char *into = nullptr)
    {
        if (into)
            return device.read(reinterpret_cast<char *>(into), count) == count;
        return device.skip(count) == count;
    }
    bool byte(unsigned char &value) { return bytes(1, &value); }
    // A colour table of 2^(n+1) entries follows when the flag is set in `packed`.
    bool colourTable(unsigned char packed)
    {
        return !(packed & kColourTableFlag) || bytes(3 * (2 << (packed & 7)));
    }
    // Sub-blocks up to the zero length that ends them.
    bool subBlocks()
    {
        for (unsigned char length = 0;;) {
            if (!byte(length))
                return false;
            if (length == 0)
                return true;
            if (!bytes(length))
                return false;
        }
    }

private:
    QIODevice &device;
};

} // namespace

PictureStructure walkGif(QIODevice &device)
{
    PictureStructure gif;
    Walker walker(device);
    unsigned char screen[13]; // the header and the logical screen descriptor
    if (!walker.bytes(13, screen) || !walker.colourTable(screen[10])) {
        gif.problem = "the GIF ends inside its header";
        return gif;
    }
    gif.width = screen[6] | screen[7] << 8;
    gif.height = screen[8] | screen[9] << 8;
    const auto truncated = [&gif] {
        gif.problem = "the GIF is truncated: it ends inside its frame " +
                      std::to_string(gif.frames + 1);
        return gif;
    };
    for (;;) {
        unsigned char kind = 0;
        if (!walker.byte(kind)) {
            gif.problem = "the GIF is truncated: its trailer is missing after its frame " +
                          std::to_string(gif.frames);
            return gif;
        }
        switch (static_cast<char>(kind)) {
        case kTrailer:
            return gif;
        case kExtension: {
            unsigned char label = 0;
            if (!walker.byte(label) || !walker.subBlocks())
                return truncated();
            break;
        }
        case kImage: {
            unsigned char descriptor[9];
            unsigned char codeSize = 0;
            if (!walker.bytes(9, descriptor) || !walker.colourTable(descriptor[8]) ||
                !walker.byte(codeSize) || !walker.subBlocks())
                return truncated();
            ++gif.frames;
            break;
        }
        default:
            gif.problem = gif.frames == 0 ? std::string("the GIF is damaged before its first frame")
                                          : "the GIF is damaged after its frame " +
                                                std::to_string(gif.frames);
            return gif;
        }
    }
}

PictureStructure walkPng(QIODevice &device)
{
    PictureStructure png;
    Walker walker(device);
    unsigned char header[8 + 8 + 13]; // the signature and the IHDR chunk's length, type and data
    if (!walker.bytes(sizeof header, header) || std::memcmp(header + 12, "IHDR", 4) != 0) {
        png.problem = "the PNG ends inside its header, or has none";
        return png;
    }
    const auto bigEndian = [](const unsigned char *at) {
        return quint32(at[0]) << 24 | quint32(at[1]) << 16 | quint32(at[2]) << 8 | quint32(at[3]);
    };
    png.width = int(std::min<quint32>(bigEndian(header + 16), 0x7FFFFFFF));
    png.height = int(std::min<quint32>(bigEndian(header + 20), 0x7FFFFFFF));
    png.frames = 1;
    if (!walker.bytes(4 + bigEndian(header + 8) - 13)) { // the rest of IHDR, and its checksum
        png.problem = "the PNG is truncated: it ends inside its header";
        return png;
    }
    for (int chunk = 2;; ++chunk) {
        unsigned char lengthAndType[8];
        if (!walker.bytes(sizeof lengthAndType, lengthAndType)) {
            png.problem = "the PNG is truncated: its end (IEND) is missing after its chunk " +
                          std::to_string(chunk - 1);
            return png;
        }
        const quint32 length = bigEndian(lengthAndType);
        // The format's own bound; beyond it the length is damage, not data.
        if (length > 0x7FFFFFFF) {
            png.problem = "the PNG is damaged: its chunk " + std::to_string(chunk) +
                          " claims more bytes than a PNG chunk may hold";
            return png;
        }
        if (!walker.bytes(qint64(length) + 4)) {
            png.problem = "the PNG is truncated: it ends inside its chunk " +
                          std::to_string(chunk) + ", which claims " + std::to_string(length) +
                          " bytes";
            return png;
        }
        if (std::memcmp(lengthAndType + 4, "IEND", 4) == 0)
            return png;
    }
}

std::optional<PictureStructure> walkPicture(QIODevice &device)
{
    const QByteArray signature = device.peek(8);
    const bool gif = signature.startsWith("GIF87a") || signature.startsWith("GIF89a");
    const bool png = signature == QByteArray("\x89PNG\r\n\x1A\n", 8);
    if (!gif && !png)
        return std::nullopt;
    const qint64 start = device.pos();
    PictureStructure structure = gif ? walkGif(device) : walkPng(device);
    structure.gif = gif;
    if (!device.seek(start) && structure.problem.empty())
        structure.problem = "cannot go back to the start of the picture after walking it";
    return structure;
}

} // namespace picture
