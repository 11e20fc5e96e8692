// Written with giflib into memory: the caller writes the file as a whole, so a GIF on disk is
// never left half written. Every frame covers the whole screen and is opaque, so how a viewer
// disposes of the one before cannot change what it shows.
#include "giffile/gifencoder.h"

#include <gif_lib.h>

#include <array>
#include <memory>

namespace giffile {

namespace {

constexpr int kSide = quillet::kMatrixSize;
constexpr GifPixelType kDark = 0, kLit = 1;
constexpr std::array<GifColorType, 2> kColours{{{0, 0, 0}, {255, 255, 255}}};
// The application extension that makes browsers loop an animation: NETSCAPE2.0, loop forever.
constexpr char kLoopApplication[] = "NETSCAPE2.0";
constexpr std::array<GifByteType, 3> kLoopForever{1, 0, 0};

int appendBytes(GifFileType *gif, const GifByteType *bytes, int length)
{
    static_cast<std::string *>(gif->UserData)
        ->append(reinterpret_cast<const char *>(bytes), std::size_t(length));
    return length;
}

struct ColourMapDeleter {
    void operator()(ColorMapObject *map) const { GifFreeMapObject(map); }
};

// The file open for writing; closed (and its memory freed) however the writing ends.
class Writer {
public:
    Writer(std::string &gif, std::string &error) : error(error)
    {
        int code = 0;
        file = EGifOpen(&gif, appendBytes, &code);
        if (!file)
            fail(code);
    }
    ~Writer()
    {
        if (file)
            EGifCloseFile(file, nullptr);
    }
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

    // Whether a giflib call succeeded; records giflib's words when it did not.
    bool ok(int result)
    {
        if (result != GIF_ERROR)
            return true;
        fail(file ? file->Error : 0);
        return false;
    }

    bool close()
    {
        int code = 0;
        const int result = EGifCloseFile(file, &code);
        file = nullptr;
        if (result == GIF_ERROR)
            fail(code);
        return result != GIF_ERROR;
    }

    GifFileType *file = nullptr;

private:
    void fail(int code)
    {
        const char *words = GifErrorString(code);
        error = words ? words : "giflib failed";
    }

    std::string &error;
};

bool putLoop(Writer &writer)
{
    GifFileType *gif = writer.file;
    return writer.ok(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE)) &&
           writer.ok(EGifPutExtensionBlock(gif, sizeof kLoopApplication - 1, kLoopApplication)) &&
           writer.ok(EGifPutExtensionBlock(gif, int(kLoopForever.size()), kLoopForever.data())) &&
           writer.ok(EGifPutExtensionTrailer(gif));
}

bool putFrame(Writer &writer, const quillet::Frame &frame)
{
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = gifDelayOf(frame.delay);
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const int length = int(EGifGCBToExtension(&control, extension));
    if (!writer.ok(EGifPutExtension(writer.file, GRAPHICS_EXT_FUNC_CODE, length, extension)) ||
        !writer.ok(EGifPutImageDesc(writer.file, 0, 0, kSide, kSide, false, nullptr)))
        return false;
    for (const std::uint8_t row : frame.rows) {
        std::array<GifPixelType, kSide> line{};
        for (int c = 0; c < kSide; ++c)
            line[c] = (row >> (kSide - 1 - c)) & 1 ? kLit : kDark; // column 0 is bit 7
        if (!writer.ok(EGifPutLine(writer.file, line.data(), kSide)))
            return false;
    }
    return true;
}

} // namespace

bool encodeGif(std::span<const quillet::Frame> frames, std::string &gif, std::string &error)
{
    gif.clear();
    const std::unique_ptr<ColorMapObject, ColourMapDeleter> colours(
        GifMakeMapObject(int(kColours.size()), kColours.data()));
    if (!colours) {
        error = "out of memory for the GIF's colours";
        return false;
    }
    Writer writer(gif, error);
    if (!writer.file)
        return false;
    EGifSetGifVersion(writer.file, true); // delays and looping need GIF89a
    if (!writer.ok(EGifPutScreenDesc(writer.file, kSide, kSide, 1, kDark, colours.get())) ||
        !putLoop(writer))
        return false;
    for (const quillet::Frame &frame : frames)
        if (!putFrame(writer, frame))
            return false;
    return writer.close();
}

} // namespace giffile
