// Pictures as plain pixels: colours and alpha exactly as stored, whatever QImage's format.
#include "cli/picturereader.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using maskcli::Picture;
using maskcli::PictureRequest;

namespace {

// Wraps readPicture, which fills the Picture it is given, so each test can take the result as a
// value; failures show only in the Picture's error text.
Picture read(const PictureRequest &request)
{
    Picture picture;
    maskcli::readPicture(request, picture);
    return picture;
}

// Encodes the image as PNG in memory, so the same picture can go through the bytes path of a
// request whose file is "-".
QByteArray pngOf(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// All four channels must match, so a dropped or premultiplied alpha shows up as a mismatch.
bool samePixel(const quillet::Rgba &p, int r, int g, int b, int a)
{
    return p.r == r && p.g == g && p.b == b && p.a == a;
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

    // One request names the saved file and carries no bytes; the other names "-" and carries the
    // PNG bytes. Both must give the same pixels.
    for (const PictureRequest &request : {PictureRequest{file.toStdString(), std::nullopt},
                                          PictureRequest{"-", pngOf(image).toStdString()}}) {
        const Picture picture = read(request);
        ASSERT_EQ(picture.error, "") << request.file;
        ASSERT_EQ(picture.width, 16);
        ASSERT_EQ(picture.height, 8);
        // Pixels are row-major at y * width + x: 16 x 8 gives 128 of them, and (15, 7) is at 7 *
        // 16 + 15 = 127.
        ASSERT_EQ(picture.pixels.size(), 128u);
        EXPECT_TRUE(samePixel(picture.pixels[0], 255, 255, 255, 255));
        EXPECT_TRUE(samePixel(picture.pixels[7 * 16 + 15], 200, 100, 50, 128));
        EXPECT_TRUE(samePixel(picture.pixels[2 * 16 + 3], 0, 255, 0, 255));
        // Pixel (1, 0) was left by the fill as transparent black, which must stay all zero.
        EXPECT_TRUE(samePixel(picture.pixels[1], 0, 0, 0, 0));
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

    // A grey level must come back as equal red, green and blue with full alpha. A palette index
    // must come back as the colour in the table.
    const Picture fromGrey = read({"-", pngOf(grey).toStdString()});
    ASSERT_EQ(fromGrey.error, "");
    EXPECT_TRUE(samePixel(fromGrey.pixels[1], 128, 128, 128, 255));
    const Picture fromPalette = read({"-", pngOf(palette).toStdString()});
    ASSERT_EQ(fromPalette.error, "");
    EXPECT_TRUE(samePixel(fromPalette.pixels[1], 255, 0, 0, 255));
    EXPECT_TRUE(samePixel(fromPalette.pixels[0], 0, 0, 0, 255));
}

TEST(PictureReader, WhatCannotBeReadSaysWhy)
{
    QTemporaryDir dir;
    // The cases are a missing file, bytes that are no picture, no bytes at all, and a folder. Only
    // a non-empty error is required, not its wording.
    EXPECT_NE(read({dir.filePath("absent.png").toStdString(), std::nullopt}).error, "");
    EXPECT_NE(read({"-", std::string("not a picture")}).error, "");
    EXPECT_NE(read({"-", std::string()}).error, "");
    EXPECT_NE(read({dir.path().toStdString(), std::nullopt}).error, ""); // a folder
}
