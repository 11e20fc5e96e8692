// Any depth, palette or alpha format becomes 8-bit RGBA without premultiplication, the one form
// the core's rule reads. Only one frame is held at a time, and the header's size goes to the sink
// before the first is decoded, so a picture beyond the limits is refused without its pixels.
//
// Qt's readers let some damage pass: a GIF cut short or garbled shows fewer or partial frames
// without a word, and a JPEG cut short only warns; libpng takes a chunk's claimed length at its
// word. So a GIF's blocks and a PNG's chunks are walked first (and a GIF's frames counted), and a
// reader's warning fails the picture with the reader's own words.
//
// GIFs are decoded and composed here, not by Qt: Qt's reader starts an animation from the GIF's
// background colour and clears to it, where browsers, which is how people see their GIFs, start
// from a transparent canvas and clear to transparent; an optimised GIF of partial frames then
// comes out lit where it should be dark.
#include "picture/picturereader.h"

#include "picture/gifcanvas.h"
#include "picture/gifdecoder.h"
#include "picture/picturestructure.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cstring>
#include <optional>
#include <vector>

namespace picture {

namespace {

// Collects the warnings Qt gives while it lives; other messages go where they went before.
class WarningCollector {
public:
    WarningCollector() : previous(qInstallMessageHandler(collect)) { current = this; }
    ~WarningCollector()
    {
        qInstallMessageHandler(previous);
        current = nullptr;
    }
    WarningCollector(const WarningCollector &) = delete;
    WarningCollector &operator=(const WarningCollector &) = delete;

    std::string first; // the first warning; empty when there was none

private:
    static void collect(QtMsgType type, const QMessageLogContext &context, const QString &text)
    {
        if ((type == QtWarningMsg || type == QtCriticalMsg) && current) {
            if (current->first.empty())
                current->first = text.toStdString();
        } else if (current && current->previous) {
            current->previous(type, context, text);
        }
    }

    static inline WarningCollector *current = nullptr;
    QtMessageHandler previous;
};

bool handOver(const QImage &image, int delayMs, FrameSink &sink)
{
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    const int width = rgba.width(), height = rgba.height();
    std::vector<quillet::Rgba> pixels(std::size_t(width) * std::size_t(height));
    static_assert(sizeof(quillet::Rgba) == 4, "one pixel is four bytes, as in Format_RGBA8888");
    for (int y = 0; y < height; ++y)
        std::memcpy(&pixels[std::size_t(y) * std::size_t(width)], rgba.constScanLine(y),
                    std::size_t(width) * 4);
    return sink.frame(width, height, pixels, delayMs);
}

// A GIF whose blocks have been walked whole: its frames composed, each handed over.
void readGif(QIODevice &device, const PictureStructure &structure, FrameSink &sink,
             std::string &error)
{
    const QByteArray bytes = device.readAll();
    GifDecoder decoder(
        {reinterpret_cast<const std::uint8_t *>(bytes.constData()), std::size_t(bytes.size())});
    const int width = decoder.screenWidth(), height = decoder.screenHeight();
    if (!sink.size(width, height))
        return;
    GifCanvas canvas(width, height);
    int frames = 0;
    while (const std::optional<GifImage> image = decoder.next()) {
        canvas.draw(*image);
        ++frames;
        if (!sink.frame(width, height, canvas.pixels(), image->delayMs))
            return;
    }
    if (decoder.failed() || frames < structure.frames)
        error = "the GIF's frame " + std::to_string(frames + 1) + " of " +
                std::to_string(structure.frames) + " cannot be decoded";
    else if (frames == 0)
        error = "the GIF holds no frame";
}

// Reads the frames from an open device; `error` set when the picture cannot be read whole.
void readFrom(QIODevice &device, FrameSink &sink, std::string &error)
{
    const std::optional<PictureStructure> structure = walkPicture(device);
    if (structure && !structure->problem.empty()) {
        error = structure->problem;
        return;
    }
    if (structure && structure->gif) {
        readGif(device, *structure, sink, error);
        return;
    }
    WarningCollector warnings;
    QImageReader reader(&device);
    // A photo turned by its EXIF tag is read as every viewer shows it.
    reader.setAutoTransform(true);
    // The header's size, where the format tells it without decoding (turned like the picture).
    // Qt gives a GIF's first frame's size, but shows every frame on the GIF's whole screen.
    QSize size = structure ? QSize(structure->width, structure->height) : reader.size();
    if (size.isValid() && reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        size.transpose();
    if (size.isValid() && !sink.size(size.width(), size.height()))
        return;
    // An animation's frames until the reader has no more; a still picture is one frame. Each
    // read follows a reader that said it could read, so a failed one is a damaged picture.
    for (int frames = 1;; ++frames) {
        const QImage image = reader.read();
        if (image.isNull()) {
            error = warnings.first.empty() ? reader.errorString().toStdString() : warnings.first;
            return;
        }
        if (!warnings.first.empty()) {
            error = warnings.first;
            return;
        }
        const int delayMs = reader.supportsAnimation() ? playedDelayMs(reader.nextImageDelay())
                                                       : quillet::kDefaultFrameDelayMs;
        if (!handOver(image, delayMs, sink))
            return;
        if (!reader.supportsAnimation() || !reader.canRead()) {
            if (structure && frames < structure->frames)
                error = "the GIF's frame " + std::to_string(frames + 1) + " of " +
                        std::to_string(structure->frames) + " cannot be decoded";
            return;
        }
    }
}

} // namespace

void readFrames(const PictureRequest &request, FrameSink &sink, std::string &error)
{
    if (request.bytes) {
        QBuffer buffer;
        buffer.setData(QByteArray(request.bytes->data(), qsizetype(request.bytes->size())));
        buffer.open(QIODevice::ReadOnly);
        readFrom(buffer, sink, error);
        return;
    }
    QFile file(QFile::decodeName(request.file.c_str()));
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString().toStdString();
        return;
    }
    if (!file.isSequential()) {
        readFrom(file, sink, error);
        return;
    }
    // A pipe (a shell's <(...)) cannot go back after the walk: it is read whole first, as
    // standard input is.
    QBuffer buffer;
    buffer.setData(file.readAll());
    buffer.open(QIODevice::ReadOnly);
    readFrom(buffer, sink, error);
}

} // namespace picture
