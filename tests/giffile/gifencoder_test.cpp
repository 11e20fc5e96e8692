// The frames as GIF: read back by giflib's own decoder (the delays, the loop, the pixels) and by
// the picture reader the editor and quillet-mask open pictures with.
#include "giffile/gifencoder.h"
#include "picture/picturereader.h"

#include <gif_lib.h>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using quillet::Frame;
using quillet::MatrixRows;

namespace {

// What giflib's decoder finds in the bytes.
struct Decoded {
    int width = 0, height = 0;
    std::vector<MatrixRows> rows; // white pixels as lit
    std::vector<int> delays;      // hundredths of a second
    std::vector<int> disposals;
    bool loops = false;
};

// Input callback for giflib: `UserData` holds the string and the offset read so far. It copies at
// most what remains, so near the end it returns a short count instead of reading past the string.
// For example, 10 bytes at offset 8 with 4 asked gives 2.
int readBytes(GifFileType *gif, GifByteType *into, int length)
{
    auto *bytes = static_cast<std::pair<const std::string *, std::size_t> *>(gif->UserData);
    const std::size_t n =
        std::min<std::size_t>(std::size_t(length), bytes->first->size() - bytes->second);
    std::memcpy(into, bytes->first->data() + bytes->second, n);
    bytes->second += n;
    return int(n);
}

// Slurps every image from memory. Each pixel's index is looked up in the image's own colour map,
// or the global one if it has none. Pure white sets a bit with x = 0 as the top bit 0x80, and any
// other colour must be pure black. Each frame's graphics control block gives its delay and
// disposal.
Decoded decode(const std::string &gif)
{
    Decoded decoded;
    std::pair<const std::string *, std::size_t> source{&gif, 0};
    int error = 0;
    GifFileType *file = DGifOpen(&source, readBytes, &error);
    EXPECT_NE(file, nullptr) << GifErrorString(error);
    // When opening fails, the empty result makes the caller's comparisons fail instead of touching
    // a null file.
    if (!file)
        return decoded;
    EXPECT_EQ(DGifSlurp(file), GIF_OK) << GifErrorString(file->Error);
    decoded.width = file->SWidth;
    decoded.height = file->SHeight;
    for (int i = 0; i < file->ImageCount; ++i) {
        const SavedImage &image = file->SavedImages[i];
        EXPECT_EQ(image.ImageDesc.Width, 8);
        EXPECT_EQ(image.ImageDesc.Height, 8);
        const ColorMapObject *map =
            image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : file->SColorMap;
        MatrixRows rows{};
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // The raster is row-major, eight indices to a row.
                const GifColorType colour = map->Colors[image.RasterBits[y * 8 + x]];
                if (colour.Red == 255 && colour.Green == 255 && colour.Blue == 255)
                    rows[y] |= std::uint8_t(0x80 >> x);
                else
                    EXPECT_EQ(colour.Red + colour.Green + colour.Blue, 0) << "only black and white";
            }
        decoded.rows.push_back(rows);
        // Every frame must carry a control block, and none may name a transparent index.
        GraphicsControlBlock control{};
        EXPECT_EQ(DGifSavedExtensionToGCB(file, i, &control), GIF_OK);
        decoded.delays.push_back(control.DelayTime);
        decoded.disposals.push_back(control.DisposalMode);
        EXPECT_EQ(control.TransparentColor, NO_TRANSPARENT_COLOR);
    }
    // Blocks before the first image are kept with it.
    if (file->ImageCount > 0) {
        const SavedImage &first = file->SavedImages[0];
        // The application block and its data sub-block are adjacent, so each block is paired with
        // the next. `loops` becomes true only for the sub-block 1, 0, 0, a loop count of zero.
        for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
            const ExtensionBlock &block = first.ExtensionBlocks[i];
            const ExtensionBlock &next = first.ExtensionBlocks[i + 1];
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0)
                decoded.loops = next.ByteCount == 3 && next.Bytes[0] == 1 && next.Bytes[1] == 0 &&
                                next.Bytes[2] == 0;
        }
    }
    DGifCloseFile(file, &error);
    return decoded;
}

// Delays are in milliseconds: 100, 250 and 20 are whole hundredths, while 65535 is not and is the
// largest value tested. The empty rows are a frame with no pixel lit, and the last frame is all
// lit.
std::vector<Frame> someFrames()
{
    return {{{0x00, 0x66, 0xFF, 0xFF, 0x7E, 0x3C, 0x18, 0x00}, 100},
            {{0x80, 0, 0, 0, 0, 0, 0, 0x01}, 250},
            {{}, 20},
            {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 65535}};
}

} // namespace

TEST(GifEncoder, EveryFrameIsAnOpaqueEightByEightPictureWithItsDelay)
{
    std::string gif, error;
    ASSERT_TRUE(giffile::encodeGif(someFrames(), gif, error)) << error;
    // The 89a signature is the version that carries control blocks and application blocks.
    EXPECT_EQ(gif.substr(0, 6), "GIF89a");
    const Decoded decoded = decode(gif);
    EXPECT_EQ(decoded.width, 8);
    EXPECT_EQ(decoded.height, 8);
    std::vector<MatrixRows> rows;
    for (const Frame &frame : someFrames())
        rows.push_back(frame.rows);
    EXPECT_EQ(decoded.rows, rows);
    // Each delay is milliseconds over ten, rounded: 65535 ms becomes 6554, which still fits the
    // 16-bit field.
    EXPECT_EQ(decoded.delays, (std::vector<int>{10, 25, 2, 6554}));
    // Every frame covers the whole opaque 8 x 8 screen, so nothing is ever disposed.
    EXPECT_EQ(decoded.disposals, (std::vector<int>(4, DISPOSE_DO_NOT)));
    EXPECT_TRUE(decoded.loops);
}

TEST(GifEncoder, DelaysRoundToTheNearestHundredth)
{
    const struct {
        int milliseconds, hundredths;
    } cases[] = {{10, 1}, {14, 1}, {15, 2}, {100, 10}, {104, 10}, {105, 11}, {65535, 6554}};
    for (const auto &c : cases)
        EXPECT_EQ(giffile::gifDelayOf(c.milliseconds), c.hundredths) << c.milliseconds;
}

TEST(GifEncoder, ThePictureReaderFindsTheSameDotsAndDelays)
{
    std::string gif, error;
    ASSERT_TRUE(giffile::encodeGif(someFrames(), gif, error)) << error;

    // Turns the reader's RGBA frames back into rows as `decode` does. Its size check refuses any
    // screen that is not 8 x 8.
    struct Rows : picture::FrameSink {
        std::vector<MatrixRows> frames;
        std::vector<int> delays;
        bool size(int width, int height) override { return width == 8 && height == 8; }
        bool frame(int width, int height, std::span<const quillet::Rgba> pixels,
                   int delayMs) override
        {
            delays.push_back(delayMs);
            MatrixRows rows{};
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const quillet::Rgba p = pixels[std::size_t(y * width + x)];
                    // With no transparent index in the GIF, every composed pixel must be opaque.
                    EXPECT_EQ(p.a, 255);
                    if (p.r == 255 && p.g == 255 && p.b == 255)
                        rows[y] |= std::uint8_t(0x80 >> x);
                }
            frames.push_back(rows);
            return true;
        }
    } sink;
    std::string readError;
    picture::readFrames({"frames.gif", gif}, sink, readError);
    EXPECT_EQ(readError, "");
    ASSERT_EQ(sink.frames.size(), someFrames().size());
    for (std::size_t i = 0; i < sink.frames.size(); ++i)
        EXPECT_EQ(sink.frames[i], someFrames()[i].rows) << i;
    // Whole hundredths come back as they went; the longest delay is the nearest hundredth.
    EXPECT_EQ(sink.delays, (std::vector<int>{100, 250, 20, 65540}));
}

TEST(GifEncoder, OneFrameAndTheMostFrames)
{
    // Encodes the smallest count and `quillet::kMostFrames`.
    for (const std::size_t count : {std::size_t{1}, std::size_t(quillet::kMostFrames)}) {
        std::vector<Frame> frames(count);
        for (std::size_t i = 0; i < count; ++i)
            frames[i].rows[i % 8] = std::uint8_t(i);
        std::string gif, error;
        ASSERT_TRUE(giffile::encodeGif(frames, gif, error)) << error;
        const Decoded decoded = decode(gif);
        ASSERT_EQ(decoded.rows.size(), count);
        // Only the last frame's pixels are compared; the count check covers the rest.
        EXPECT_EQ(decoded.rows.back(), frames.back().rows);
    }
}
