// The editor window and the About window on a screen with two device pixels per point.
#include "tests/support/mainwindowfixture.h"

#include "app/iconfile.h"
#include "app/shape.h"
#include "app/wabout.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

namespace {

// Set while static objects are built, before main() creates the application, so every window of
// this test program is scaled by 2.
[[maybe_unused]] const bool kScaledByTwo = qputenv("QT_SCALE_FACTOR", "2");

// The About window's icon place, in device pixels.
constexpr QRect kIconPlace(60, 40, 96, 96);

void save(const QImage &image, const QString &folder, const char *name)
{
    ASSERT_TRUE(image.save(QDir(folder).filePath(QLatin1String(name))));
}

// A picture whose every pixel differs from its neighbours, so any scaling or shift shows.
QImage patterned(int width)
{
    QImage image(width, width, QImage::Format_ARGB32);
    for (int y = 0; y < width; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(2 * x, 2 * y, (x + y) % 2 ? 255 : 0));
    return image;
}

QImage solid(int width, const QColor &colour)
{
    QImage image(width, width, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

class HiDpiAboutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(iconDir.isValid());
        iconfile::searchFoldersForTesting({iconDir.path()});
    }

    void TearDown() override
    {
        iconfile::searchFoldersForTesting(
            iconfile::foldersFor(QCoreApplication::applicationDirPath()));
    }

    QImage shot()
    {
        wAbout about;
        const QImage image = about.grab().toImage();
        EXPECT_EQ(image.devicePixelRatio(), 2);
        EXPECT_EQ(image.size(), QSize(760, 520));
        return image;
    }

    QTemporaryDir iconDir;
};

using HiDpiWindowTest = MainWindowTest;

} // namespace

TEST_F(HiDpiWindowTest, WindowPaintsEveryDevicePixel)
{
    ASSERT_EQ(w->devicePixelRatioF(), 2) << "QT_SCALE_FACTOR was not applied";
    const QImage shot = w->grab().toImage();
    ASSERT_EQ(shot.size(), w->size() * 2);

    // The dot at the top left of the matrix, unlit, with its border and some background.
    const OvalShape &dot = *ui->mt[0][0];
    const int reach = static_cast<int>(dot.width / 2 + dot.borderWidth) + 2;
    const QPoint centre = dotCentre(0, 0) * 2;
    const QRect box(centre - QPoint(2 * reach, 2 * reach), QSize(4 * reach, 4 * reach));
    ASSERT_TRUE(shot.rect().contains(box));

    // Painted at one pixel per point and enlarged, every 2 by 2 block would be one colour.
    int splitBlocks = 0;
    for (int y = box.top(); y < box.bottom(); y += 2) {
        for (int x = box.left(); x < box.right(); x += 2) {
            const QRgb first = shot.pixel(x, y);
            if (shot.pixel(x + 1, y) != first || shot.pixel(x, y + 1) != first ||
                shot.pixel(x + 1, y + 1) != first)
                ++splitBlocks;
        }
    }
    EXPECT_GE(splitBlocks, 40) << "the dot's round edge should split many blocks";

    // Without smoothing, only the fill, the border and the background would show.
    const QRgb background = shot.pixel(box.topLeft());
    const QSet<QRgb> pure = {background, qRgb(0, 0, 0), dot.fillColor.rgb()};
    EXPECT_EQ(shot.pixel(centre), dot.fillColor.rgb());
    int blended = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            blended += pure.contains(shot.pixel(x, y)) ? 0 : 1;
    EXPECT_GE(blended, 40) << "the dot's edges should be smoothed";
}

TEST_F(HiDpiAboutTest, TwiceSizeIconIsDrawnPixelForPixel)
{
    save(solid(48, Qt::green), iconDir.path(), iconfile::kIconFileName);
    const QImage large = patterned(96);
    save(large, iconDir.path(), iconfile::kLargeIconFileName);

    const QImage image = shot();
    int wrong = 0;
    for (int y = 0; y < kIconPlace.height(); ++y)
        for (int x = 0; x < kIconPlace.width(); ++x)
            wrong += image.pixel(kIconPlace.topLeft() + QPoint(x, y)) == large.pixel(x, y) ? 0 : 1;
    EXPECT_EQ(wrong, 0) << "of " << kIconPlace.width() * kIconPlace.height() << " pixels";
}

TEST_F(HiDpiAboutTest, WithoutTheTwiceSizeIconTheIconFillsItsPlaceEnlarged)
{
    const QRgb green = qRgb(0, 255, 0);
    save(solid(48, green), iconDir.path(), iconfile::kIconFileName);

    const QImage image = shot();
    EXPECT_EQ(image.pixel(kIconPlace.topLeft()), green);
    EXPECT_EQ(image.pixel(kIconPlace.bottomRight()), green);
    EXPECT_EQ(image.pixel(kIconPlace.center()), green);
    EXPECT_NE(image.pixel(kIconPlace.bottomRight() + QPoint(2, 2)), green);
}
