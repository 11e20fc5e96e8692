// Any depth, palette or alpha format becomes 8-bit RGBA without premultiplication, the one form
// the core's rule reads.
#include "cli/picturereader.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cstring>

namespace maskcli {

void readPicture(const PictureRequest &request, Picture &picture)
{
    QBuffer buffer;
    QImageReader reader;
    if (request.bytes) {
        buffer.setData(QByteArray(request.bytes->data(), qsizetype(request.bytes->size())));
        buffer.open(QIODevice::ReadOnly);
        reader.setDevice(&buffer);
    } else {
        reader.setFileName(QFile::decodeName(request.file.c_str()));
    }
    // A photo turned by its EXIF tag is read as every viewer shows it.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        picture.error = reader.errorString().toStdString();
        return;
    }
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    picture.width = rgba.width();
    picture.height = rgba.height();
    picture.pixels.resize(std::size_t(picture.width) * std::size_t(picture.height));
    static_assert(sizeof(quillet::Rgba) == 4, "one pixel is four bytes, as in Format_RGBA8888");
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(&picture.pixels[std::size_t(y) * std::size_t(picture.width)],
                    rgba.constScanLine(y), std::size_t(picture.width) * 4);
}

} // namespace maskcli
