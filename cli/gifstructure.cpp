// A GIF is a header, a screen descriptor with its colour table, then blocks: extensions and
// images, each carrying its data in sub-blocks that a zero length ends, and a trailer.
#include "cli/gifstructure.h"

#include <QIODevice>

namespace maskcli {

namespace {

constexpr char kExtension = 0x21;
constexpr char kImage = 0x2C;
constexpr char kTrailer = 0x3B;
constexpr unsigned char kColourTableFlag = 0x80;

class Walker {
public:
    explicit Walker(QIODevice &device) : device(device) {}

    bool bytes(int count, unsigned char *into = nullptr)
    {
        unsigned char scratch[256];
        unsigned char *target = into ? into : scratch;
        return device.read(reinterpret_cast<char *>(target), count) == count;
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

GifStructure walkGif(QIODevice &device)
{
    GifStructure gif;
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

} // namespace maskcli
