// Pictures as plain pixels: colours and alpha exactly as stored, whatever QImage's format; an
// animation's frames as a viewer shows them; the size told before any pixel is decoded.
#include "picture/picturereader.h"
#include "picture/picturestructure.h"
#include "tests/support/gifwriter.h"
#include "tests/support/testsupport.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QLoggingCategory>
#include <QPoint>
#include <QSize>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

#include <sys/stat.h>

using picture::FrameSink;
using picture::PictureRequest;
using namespace testsupport;

namespace {

struct Frame {
    int width, height;
    std::vector<quillet::Rgba> pixels;
    int delayMs;
};

// What the reader handed over, and a sink that may refuse.
struct Picture : FrameSink {
    std::vector<QSize> sizes;
    std::vector<Frame> frames;
    std::string error;
    bool refuseSize = false;

    bool size(int width, int height) override
    {
        sizes.emplace_back(width, height);
        return !refuseSize;
    }
    bool frame(int width, int height, std::span<const quillet::Rgba> pixels, int delayMs) override
    {
        frames.push_back({width, height, {pixels.begin(), pixels.end()}, delayMs});
        return true;
    }
    // The first frame's pixels.
    const std::vector<quillet::Rgba> &pixels() const { return frames.at(0).pixels; }
};

Picture read(const PictureRequest &request, bool refuseSize = false)
{
    Picture picture;
    picture.refuseSize = refuseSize;
    picture::readFrames(request, picture, picture.error);
    return picture;
}

QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool samePixel(const quillet::Rgba &p, int r, int g, int b, int a)
{
    return p.r == r && p.g == g && p.b == b && p.a == a;
}

// The frame's opaque white pixels, as (x, y), row by row.
std::vector<QPoint> whitePixels(const Frame &frame)
{
    std::vector<QPoint> white;
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (samePixel(frame.pixels[std::size_t(y) * frame.width + x], 255, 255, 255, 255))
                white.emplace_back(x, y);
    return white;
}

} // namespace

TEST(PictureReader, ColoursAndAlphaAsStoredFromAFileOrFromBytes)
{
    QImage image(16, 8, QImage::Format_ARGB32);
    image.fill(QColor(0, 0, 0, 0));
    image.setPixelColor(0, 0, QColor(255, 255, 255, 255));
    image.setPixelColor(15, 7, QColor(200, 100, 50, 128)); // half transparent, not premultiplied
    image.setPixelColor(3, 2, QColor(0, 255, 0, 255));
    QTemporaryDir dir;
    const QString file = dir.filePath("picture.png");
    ASSERT_TRUE(image.save(file));

    for (const PictureRequest &request : {PictureRequest{file.toStdString(), std::nullopt},
                                          PictureRequest{"-", pngOf(image).toStdString()}}) {
        const Picture picture = read(request);
        ASSERT_EQ(picture.error, "") << request.file;
        EXPECT_EQ(picture.sizes, std::vector<QSize>{QSize(16, 8)}) << request.file;
        ASSERT_EQ(picture.frames.size(), 1u);
        ASSERT_EQ(picture.frames[0].width, 16);
        ASSERT_EQ(picture.frames[0].height, 8);
        ASSERT_EQ(picture.pixels().size(), 128u);
        EXPECT_TRUE(samePixel(picture.pixels()[0], 255, 255, 255, 255));
        EXPECT_TRUE(samePixel(picture.pixels()[7 * 16 + 15], 200, 100, 50, 128));
        EXPECT_TRUE(samePixel(picture.pixels()[2 * 16 + 3], 0, 255, 0, 255));
        EXPECT_TRUE(samePixel(picture.pixels()[1], 0, 0, 0, 0));
    }
}

TEST(PictureReader, PaletteAndGreyPicturesBecomeTheirColours)
{
    QImage grey(8, 8, QImage::Format_Grayscale8);
    grey.fill(0);
    grey.setPixel(1, 0, qRgb(128, 128, 128));
    QImage palette(8, 8, QImage::Format_Indexed8);
    palette.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0)});
    palette.fill(0);
    palette.setPixel(1, 0, 1);

    const Picture fromGrey = read({"-", pngOf(grey).toStdString()});
    ASSERT_EQ(fromGrey.error, "");
    EXPECT_TRUE(samePixel(fromGrey.pixels()[1], 128, 128, 128, 255));
    const Picture fromPalette = read({"-", pngOf(palette).toStdString()});
    ASSERT_EQ(fromPalette.error, "");
    EXPECT_TRUE(samePixel(fromPalette.pixels()[1], 255, 0, 0, 255));
    EXPECT_TRUE(samePixel(fromPalette.pixels()[0], 0, 0, 0, 255));
}

TEST(PictureReader, WhatCannotBeReadSaysWhy)
{
    QTemporaryDir dir;
    EXPECT_NE(read({dir.filePath("absent.png").toStdString(), std::nullopt}).error, "");
    EXPECT_NE(read({"-", std::string("not a picture")}).error, "");
    EXPECT_NE(read({"-", std::string()}).error, "");
    EXPECT_NE(read({dir.path().toStdString(), std::nullopt}).error, ""); // a folder
}

TEST(PictureReader, AnAnimationsFramesAreComposedAsAViewerShowsThem)
{
    using Disposal = GifFrame::Disposal;
    // A 16 x 8 screen. Frame 1 fills it black and lights (0, 0); each later frame is a small
    // patch that lights one more pixel; what stays of the frames before follows each disposal.
    std::vector<GifFrame> frames{
        GifFrame::filled(0, 0, 16, 8, kGifBlack).set(0, 0, kGifWhite),
        GifFrame::filled(8, 0, 2, 2, kGifBlack).set(0, 0, kGifWhite), // (8, 0), kept
        GifFrame::filled(2, 2, 2, 2, kGifBlack).set(1, 1, kGifWhite), // (3, 3), then undone
        GifFrame::filled(4, 4, 2, 2, kGifBlack).set(0, 1, kGifWhite), // (4, 5), then cleared
        GifFrame::filled(14, 6, 2, 2, kGifRed).set(1, 1, kGifWhite),  // (15, 7)
    };
    frames[2].disposal = Disposal::Previous;
    frames[3].disposal = Disposal::Background;
    // Transparent pixels of a frame leave what is under them.
    frames.push_back(GifFrame::filled(0, 0, 16, 8, kGifGreen).set(1, 0, kGifWhite));
    frames.back().transparent = kGifGreen;

    QTemporaryDir dir;
    const QString file = dir.filePath("walk.gif");
    ASSERT_TRUE(testsupport::writeFile(file, QByteArray::fromStdString(gifOf(16, 8, frames))));

    const Picture picture = read({file.toStdString(), std::nullopt});
    ASSERT_EQ(picture.error, "");
    EXPECT_EQ(picture.sizes, std::vector<QSize>{QSize(16, 8)});
    ASSERT_EQ(picture.frames.size(), 6u);
    using Points = std::vector<QPoint>;
    const Points expected[] = {
        {{0, 0}},
        {{0, 0}, {8, 0}},
        {{0, 0}, {8, 0}, {3, 3}},
        {{0, 0}, {8, 0}, {4, 5}},
        {{0, 0}, {8, 0}, {15, 7}},
        {{0, 0}, {1, 0}, {8, 0}, {15, 7}},
    };
    for (std::size_t f = 0; f < picture.frames.size(); ++f) {
        EXPECT_EQ(picture.frames[f].width, 16);
        EXPECT_EQ(picture.frames[f].height, 8);
        EXPECT_EQ(whitePixels(picture.frames[f]), expected[f]) << "frame " << f + 1;
    }
    // The frame cleared to the background shows no trace of (4, 5) in the next one, and the
    // red patch is red.
    EXPECT_TRUE(samePixel(picture.frames[4].pixels[7 * 16 + 14], 255, 0, 0, 255));
}

// Each frame's delay as browsers play it: 0 and 1 hundredth of a second as 100 ms. A still
// picture shows for the default.
TEST(PictureReader, AnAnimationsFramesCarryTheirDelays)
{
    std::vector<GifFrame> frames;
    for (const int hundredths : {0, 1, 2, 10, 65535}) {
        frames.push_back(GifFrame::filled(0, 0, 8, 8, kGifBlack));
        frames.back().delayHundredths = hundredths;
    }
    const Picture animation = read({"-", gifOf(8, 8, frames)});
    ASSERT_EQ(animation.error, "");
    std::vector<int> delays;
    for (const Frame &frame : animation.frames)
        delays.push_back(frame.delayMs);
    EXPECT_EQ(delays, (std::vector<int>{100, 100, 20, 100, 655350}));

    QImage still(8, 8, QImage::Format_RGB32);
    still.fill(Qt::white);
    const Picture picture = read({"-", pngOf(still).toStdString()});
    ASSERT_EQ(picture.frames.size(), 1u);
    EXPECT_EQ(picture.frames[0].delayMs, quillet::kDefaultFrameDelayMs);
}

TEST(PictureReader, TheSizeComesBeforeThePixelsAndARefusalStopsThere)
{
    // A picture far beyond any limit is a small file: its pixels are never decoded.
    QImage wide(100000, 1, QImage::Format_Grayscale8);
    wide.fill(0);
    const Picture refused = read({"-", pngOf(wide).toStdString()}, true);
    EXPECT_EQ(refused.sizes, std::vector<QSize>{QSize(100000, 1)});
    EXPECT_TRUE(refused.frames.empty());
    EXPECT_EQ(refused.error, "");

    // A GIF's frames are shown on its whole screen, whatever the size of its first frame.
    const std::string gif = gifOf(16, 8, {GifFrame::filled(8, 0, 8, 8, kGifWhite)});
    const Picture refusedGif = read({"-", gif}, true);
    EXPECT_EQ(refusedGif.sizes, std::vector<QSize>{QSize(16, 8)});
    EXPECT_TRUE(refusedGif.frames.empty());
    const Picture screen = read({"-", gif});
    ASSERT_EQ(screen.frames.size(), 1u);
    EXPECT_EQ(screen.frames[0].width, 16);
    EXPECT_EQ(screen.frames[0].height, 8);
}

TEST(PictureReader, ATruncatedAnimationSaysWhyAfterTheFramesItCouldRead)
{
    std::vector<GifFrame> frames(3, GifFrame::filled(0, 0, 8, 8, kGifWhite));
    const std::string whole = gifOf(8, 8, frames);
    const Picture complete = read({"-", whole});
    ASSERT_EQ(complete.error, "");
    EXPECT_EQ(complete.frames.size(), 3u);

    // Qt's reader shows these without a word; the walk of the GIF's blocks does not.
    const struct {
        const char *what;
        std::string bytes;
        std::string error;
    } damaged[] = {
        {"cut inside the third frame's pixels", whole.substr(0, whole.size() - 12),
         "the GIF is truncated: it ends inside its frame 3"},
        {"without its trailer", whole.substr(0, whole.size() - 1),
         "the GIF is truncated: its trailer is missing after its frame 3"},
        {"cut inside its colour table", whole.substr(0, 16), "the GIF ends inside its header"},
        {"a stray byte after a frame", whole.substr(0, whole.size() - 1) + "\x01;",
         "the GIF is damaged after its frame 3"},
    };
    for (const auto &d : damaged) {
        const Picture picture = read({"-", d.bytes});
        EXPECT_EQ(picture.error, d.error) << d.what;
        EXPECT_TRUE(picture.frames.empty()) << d.what;
    }

    // Garbled pixel data: the blocks are whole, but the reader stops before the last frame.
    std::string garbled = whole;
    const std::string descriptor("\x2C\0\0\0\0\x08\0\x08\0\0", 10); // 8 x 8 at (0, 0)
    const std::size_t secondFrame = garbled.find(descriptor, garbled.find(descriptor) + 1);
    ASSERT_NE(secondFrame, std::string::npos);
    // After the descriptor: the code size, a sub-block's length, then codes; 7 is no code yet.
    garbled[secondFrame + 12] = '\xFF';
    garbled[secondFrame + 13] = '\xFF';
    const Picture picture = read({"-", garbled});
    EXPECT_EQ(picture.error, "the GIF's frame 2 of 3 cannot be decoded");
    EXPECT_EQ(picture.frames.size(), 1u);
}

TEST(PictureReader, AJpegCutShortFailsWithTheReadersWarning)
{
    // Cut early, Qt gives no picture; cut late, a picture grey where its data ends, and only a
    // warning says so. Either way the reader's words fail the picture.
    QImage image(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 4, (x * y) & 255));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "JPEG"));
    for (const double kept : {0.2, 0.9}) {
        const Picture picture = read({"-", jpeg.left(int(jpeg.size() * kept)).toStdString()});
        EXPECT_NE(picture.error.find("JPEG"), std::string::npos) << kept << ": " << picture.error;
        EXPECT_TRUE(picture.frames.empty()) << kept;
    }
}

TEST(PictureReader, AReadersNoteIsNoFailure)
{
    // A text chunk with a wrong checksum: libpng notes it and reads the picture.
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QByteArray png = pngOf(image);
    const QByteArray note =
        QByteArray("\x00\x00\x00\x0DtEXtComment\x00hello", 21) + QByteArray("\x12\x34\x56\x78", 4);
    // The note, an info message, still goes where Qt's messages went before the reading.
    QLoggingCategory::setFilterRules("qt.gui.imageio.info=true");
    static QStringList passedOn;
    passedOn.clear();
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { passedOn << text; });
    const Picture picture = read({"-", (png.left(33) + note + png.mid(33)).toStdString()});
    qInstallMessageHandler(before);
    QLoggingCategory::setFilterRules("");
    EXPECT_EQ(picture.error, "");
    EXPECT_EQ(picture.frames.size(), 1u);
    ASSERT_EQ(passedOn.size(), 1);
    EXPECT_TRUE(passedOn.front().contains("libpng")) << passedOn.front().toStdString();
}

TEST(PictureReader, APhotoTurnedByItsExifTagIsToldTurned)
{
    // A 16 x 8 JPEG whose EXIF orientation (6) says: turn it a quarter clockwise to view it.
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "JPEG"));
    const QByteArray exif("\xFF\xE1\x00\x22"
                          "Exif\0\0"
                          "MM\x00\x2A\x00\x00\x00\x08"
                          "\x00\x01"
                          "\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00"
                          "\x00\x00\x00\x00",
                          36);
    const Picture picture = read({"-", (jpeg.left(2) + exif + jpeg.mid(2)).toStdString()});
    ASSERT_EQ(picture.error, "");
    EXPECT_EQ(picture.sizes, std::vector<QSize>{QSize(8, 16)});
    ASSERT_EQ(picture.frames.size(), 1u);
    EXPECT_EQ(picture.frames[0].width, 8);
    EXPECT_EQ(picture.frames[0].height, 16);
}

TEST(GifStructure, TablesOfEverySizeAreSkippedWhole)
{
    // Global and local tables of 2 to 256 colours, and a comment of many sub-blocks. Without
    // its flag a table's size bits name no table: encoders leave them set, and nothing follows.
    for (const bool tables : {true, false}) {
        for (int bits = 0; bits < 8; ++bits) {
            const int table = tables ? 3 * (2 << bits) : 0;
            const char packed = char((tables ? 0x80 : 0) | bits);
            std::string gif = "GIF89a";
            gif += std::string("\x08\0\x08\0", 4) + packed + std::string(2, '\0');
            gif += std::string(std::size_t(table), '\x7F');
            gif += std::string("\x21\xFE", 2);
            for (int block = 0; block < 3; ++block)
                gif += char(255) + std::string(255, 'c');
            gif += '\0';
            gif += std::string("\x2C\0\0\0\0\x08\0\x08\0", 9) + packed;
            gif += std::string(std::size_t(table), '\x7F');
            gif += std::string("\x02\x01\x44\0\x3B", 5);
            QByteArray bytes = QByteArray::fromStdString(gif);
            QBuffer whole(&bytes);
            ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
            const picture::PictureStructure walked = picture::walkGif(whole);
            EXPECT_EQ(walked.problem, "") << table << " bytes of table, size bits " << bits;
            EXPECT_EQ(walked.frames, 1) << table;
            EXPECT_EQ(walked.width, 8);

            QByteArray cut = bytes.left(bytes.size() - 20);
            QBuffer truncated(&cut);
            ASSERT_TRUE(truncated.open(QIODevice::ReadOnly));
            EXPECT_EQ(picture::walkGif(truncated).problem,
                      "the GIF is truncated: it ends inside its frame 1")
                << table;
        }
    }
}

TEST(PictureReader, APngCutShortOrClaimingMoreThanItHoldsIsRefusedBeforeDecoding)
{
    QImage image(16, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QByteArray png = pngOf(image);
    const Picture whole = read({"-", png.toStdString()});
    ASSERT_EQ(whole.error, "");
    ASSERT_EQ(whole.frames.size(), 1u);

    // A text chunk that claims nearly two gigabytes, after the header: libpng would set that
    // much aside before it found the file shorter.
    QByteArray claiming = png.left(33);
    claiming += QByteArray("\x73\x00\x00\x00tEXt", 8) + QByteArray(16, 'x');
    claiming += png.mid(33);
    // The largest length a chunk may have, and one more: the format's own bound.
    const auto withLength = [&png](const char *length) {
        return png.left(33) + QByteArray(length, 4) + "tEXt" + QByteArray(16, 'x') + png.mid(33);
    };
    const struct {
        const char *what;
        QByteArray bytes;
        std::string error;
    } damaged[] = {
        {"cut inside its pixels", png.left(png.size() - 20),
         "the PNG is truncated: it ends inside its chunk"},
        {"without its end", png.left(png.size() - 12),
         "the PNG is truncated: its end (IEND) is missing after its chunk"},
        {"cut inside its header", png.left(20), "the PNG ends inside its header, or has none"},
        {"a chunk claiming too much", claiming,
         "the PNG is truncated: it ends inside its chunk 2, which claims 1929379840 bytes"},
        {"a chunk as long as a chunk may be", withLength("\x7F\xFF\xFF\xFF"),
         "the PNG is truncated: it ends inside its chunk 2, which claims 2147483647 bytes"},
        {"a chunk longer than a chunk may be", withLength("\x80\x00\x00\x00"),
         "the PNG is damaged: its chunk 2 claims more bytes than a PNG chunk may hold"},
    };
    for (const auto &d : damaged) {
        const Picture picture = read({"-", d.bytes.toStdString()});
        EXPECT_EQ(picture.error.substr(0, d.error.size()), d.error) << d.what;
        EXPECT_TRUE(picture.sizes.empty()) << d.what;
        EXPECT_TRUE(picture.frames.empty()) << d.what;
    }
}

TEST(PictureReader, APipeIsReadLikeAFile)
{
    QTemporaryDir dir;
    const std::string gif = gifOf(
        8, 8, {GifFrame::filled(0, 0, 8, 8, kGifWhite), GifFrame::filled(0, 0, 8, 8, kGifBlack)});
    // A whole animation, and one cut short: a pipe's blocks are walked as a file's are.
    const std::pair<std::string, std::string> cases[] = {
        {gif, ""},
        {gif.substr(0, gif.size() - 1),
         "the GIF is truncated: its trailer is missing after its frame 2"},
    };
    for (const auto &[bytes, error] : cases) {
        const QString fifo = dir.filePath("pipe.gif");
        QFile::remove(fifo);
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        std::thread writer([&, bytes = bytes] {
            QFile out(fifo);
            if (out.open(QIODevice::WriteOnly))
                out.write(bytes.data(), qint64(bytes.size()));
        });
        const Picture picture = read({fifo.toStdString(), std::nullopt});
        writer.join();
        EXPECT_EQ(picture.error, error);
        EXPECT_EQ(picture.frames.size(), error.empty() ? 2u : 0u);
    }
}
