// The About window, its link label and the icon loader, run headless against the real App.
#include "app/aboutinfo.h"
#include "app/app.h"
#include "app/iconfile.h"
#include "app/urllink.h"
#include "app/wabout.h"
#include "tests/support/appearance.h"

#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <vector>

namespace {

// A picture file named like the icon, `width` pixels square and all one colour.
void writeIcon(const QString &folder, int width, const QColor &colour = Qt::green)
{
    QDir().mkpath(folder);
    QImage image(width, width, QImage::Format_ARGB32);
    image.fill(colour);
    // A failed ASSERT inside this void helper returns only from the helper, so the calling test
    // goes on running with the failure recorded.
    ASSERT_TRUE(image.save(QDir(folder).filePath(QLatin1String(iconfile::kIconFileName))));
}

// Every test gets a fixed light appearance, a recorder in place of the browser and an icon
// folder of its own (empty until a test writes an icon into it).
class AboutTest : public ::testing::Test {
protected:
    // Icon lookup is pointed at the fixture's empty temporary folder, so no test sees a real icon
    // unless it writes one. The appearance query and the URL opener are saved before they are
    // replaced, so TearDown can put them back.
    void SetUp() override
    {
        ASSERT_TRUE(iconDir.isValid());
        iconfile::searchFoldersForTesting({iconDir.path()});
        savedDark = App::instance()->isDarkAppearance;
        // The lambda reads the fixture's `dark` each time it is called, not once when it is
        // installed.
        App::instance()->isDarkAppearance = [this] { return dark; };
        savedOpenUrl = UrlLink::openUrl;
        // Each address the window would open is appended to `opened` instead of reaching a
        // browser, so tests can count and compare them.
        UrlLink::openUrl = [this](const QUrl &url) { opened.push_back(url); };
    }

    // Restores in the reverse order of SetUp. The icon folders go back to those foldersFor gives
    // for the test program's own directory: that directory, then its share/quillet sibling.
    void TearDown() override
    {
        UrlLink::openUrl = savedOpenUrl;
        App::instance()->isDarkAppearance = savedDark;
        iconfile::searchFoldersForTesting(
            iconfile::foldersFor(QCoreApplication::applicationDirPath()));
    }

    // QTemporaryDir deletes the folder and anything written into it when the fixture is destroyed.
    QTemporaryDir iconDir;
    bool dark = false;
    std::vector<QUrl> opened;

private:
    std::function<bool()> savedDark;
    std::function<void(const QUrl &)> savedOpenUrl;
};

TEST_F(AboutTest, EachConstructionIsAFreshWindowWithEveryText)
{
    wAbout first;
    wAbout second;
    // Distinct label pointers show that each wAbout builds its own controls rather than sharing
    // one set.
    ASSERT_NE(first.AboutSt1, second.AboutSt1);
    for (const wAbout *about : {&first, &second}) {
        EXPECT_EQ(about->windowTitle(), "About Quillet");
        EXPECT_EQ(about->AboutSt1->text(), "Quillet");
        EXPECT_EQ(about->AboutSt2->text(), "Version: 1.22 (12 Jun 2024)");
        EXPECT_EQ(about->AboutSt3->text(), QString::fromUtf8(aboutinfo::kRightsLine1));
        EXPECT_EQ(about->AboutSt4->text(), QString::fromUtf8(aboutinfo::kRightsLine2));
        // Without these checks, the two equalities above would also pass if both the label and the
        // rights constant were empty.
        EXPECT_FALSE(about->AboutSt3->text().isEmpty());
        EXPECT_FALSE(about->AboutSt4->text().isEmpty());
        EXPECT_EQ(about->AboutSt5->text(), "For information or support:");
        EXPECT_EQ(about->StaticLink1->text(), QString::fromUtf8(aboutinfo::kMakerUrl));
        EXPECT_EQ(about->StaticLink1->Url, QString::fromUtf8(aboutinfo::kMakerUrl));
        EXPECT_EQ(about->lbBuilt->text(), App::instance()->getBuiltStr());
    }
}

TEST_F(AboutTest, ControlsSitAtTheirPlacesInTheirFonts)
{
    wAbout about;
    EXPECT_EQ(about.size(), QSize(380, 260));
    EXPECT_EQ(about.minimumSize(), about.maximumSize()) << "the window must not be resizable";
    // A Qt::Popup window is one Qt closes when a press lands outside it.
    EXPECT_TRUE(about.windowFlags().testFlag(Qt::Popup));

    struct Case {
        const char *name;
        QWidget *control;
        QRect geometry;
        qreal pointSize;
        bool bold;
    };
    // Only the link's position and height are fixed here. Its width follows its text, as
    // LinkIsExactlyAsWideAsItsText checks, so the expected width is read back from the widget.
    const QRect link = about.StaticLink1->geometry();
    const Case cases[] = {
        {"AboutSt1", about.AboutSt1, {90, 20, 200, 25}, 20, true},
        {"AboutSt2", about.AboutSt2, {90, 55, 270, 20}, 13, false},
        {"AboutSt3", about.AboutSt3, {90, 75, 270, 20}, 13, false},
        {"AboutSt4", about.AboutSt4, {90, 95, 270, 20}, 13, false},
        {"AboutSt5", about.AboutSt5, {90, 160, 270, 20}, 13, false},
        {"StaticLink1", about.StaticLink1, {90, 180, link.width(), 20}, 13, false},
        {"lbBuilt", about.lbBuilt, {10, 235, 360, 20}, 11, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.control->geometry(), c.geometry);
        EXPECT_EQ(c.control->font().pointSizeF(), c.pointSize);
        EXPECT_EQ(c.control->font().bold(), c.bold);
        // A non-empty family from QFontInfo means the requested font resolved to a real font on
        // this system.
        EXPECT_FALSE(QFontInfo(c.control->font()).family().isEmpty());
    }
    EXPECT_TRUE(about.lbBuilt->alignment().testFlag(Qt::AlignRight));
    for (const QLabel *label :
         {about.AboutSt1, about.AboutSt2, about.AboutSt3, about.AboutSt4, about.AboutSt5}) {
        SCOPED_TRACE(label->text().toStdString());
        // The measured advance is the text's drawn width at the label's font. If it exceeds the
        // label's width, the end of the text is clipped.
        EXPECT_LE(QFontMetricsF(label->font()).horizontalAdvance(label->text()), label->width())
            << "the text would be cut off";
    }
    // right() is x + width - 1, so the link's last column must be no further right than column 379
    // of the 380-wide window.
    EXPECT_LE(about.StaticLink1->geometry().right(), about.width() - 1);

    EXPECT_EQ(about.cIcon->geometry(), QRect(30, 20, 48, 48));
    // The icon is disabled so that presses on it reach the window, which
    // PressWhereNoControlTakesItCloses relies on.
    EXPECT_FALSE(about.cIcon->isEnabled());
}

TEST_F(AboutTest, OnlyEscapeAndSpaceClose)
{
    const struct {
        Qt::Key key;
        bool closes;
    } cases[] = {
        {Qt::Key_Escape, true},
        {Qt::Key_Space, true},
        {Qt::Key_Return, false},
        {Qt::Key_A, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        // A fresh, shown window for each key, because a closing key hides the window and would
        // spoil the next case.
        wAbout about;
        about.show();
        QTest::keyClick(&about, c.key);
        EXPECT_EQ(about.isVisible(), !c.closes);
    }
    EXPECT_TRUE(opened.empty()) << "Return opens the link only when Tab has brought the focus there";
}

TEST_F(AboutTest, TabReachesTheLinkWhereReturnOpensItAndEscapeAndSpaceStillClose)
{
    const struct {
        Qt::Key key;
        bool opens;
        bool closes;
    } cases[] = {
        {Qt::Key_Return, true, false},
        {Qt::Key_Enter, true, false},
        {Qt::Key_Escape, false, true},
        {Qt::Key_Space, false, true},
        {Qt::Key_A, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QKeySequence(c.key).toString().toStdString());
        // `opened` belongs to the fixture and outlives each case's window, so it is emptied before
        // every key.
        opened.clear();
        wAbout about;
        about.show();
        // The link must start unfocused for a single Tab to be the step that gives it the focus.
        EXPECT_FALSE(about.StaticLink1->hasFocus()) << "the window opens with no focus on the link";
        QTest::keyClick(&about, Qt::Key_Tab);
        ASSERT_TRUE(about.StaticLink1->hasFocus());
        // The key goes straight to the focused link, the widget that handles Return and Enter.
        QTest::keyClick(about.StaticLink1, c.key);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(opened.front().toString(), QString::fromUtf8(aboutinfo::kMakerUrl));
        }
        // Escape and Space still close while the link holds the focus. Return and Enter open the
        // link and leave the window up.
        EXPECT_EQ(about.isVisible(), !c.closes);
    }
}

TEST_F(AboutTest, PressWhereNoControlTakesItCloses)
{
    wAbout blank;
    blank.show();
    // (200, 140) lies below the label ending at y 115 and above the one starting at y 160, so it
    // hits no control.
    QTest::mouseClick(&blank, Qt::LeftButton, {}, QPoint(200, 140));
    EXPECT_FALSE(blank.isVisible());

    // The icon is disabled, so its press falls through to the window.
    wAbout onIcon;
    onIcon.show();
    // (24, 24) is the middle of the 48-pixel icon, in the icon's own coordinates.
    QTest::mouseClick(onIcon.cIcon, Qt::LeftButton, {}, QPoint(24, 24));
    EXPECT_FALSE(onIcon.isVisible());
    EXPECT_TRUE(opened.empty());
}

TEST_F(AboutTest, PressOnTheLinkOpensItsAddressAndKeepsTheWindowOpen)
{
    wAbout about;
    about.show();
    // The point (5, 10) lies inside the link's text area, which is 20 high and starts at its left
    // edge.
    QTest::mouseClick(about.StaticLink1, Qt::LeftButton, {}, QPoint(5, 10));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front().toString(), QString::fromUtf8(aboutinfo::kMakerUrl));
    EXPECT_TRUE(about.isVisible());
}

TEST_F(AboutTest, LinkIsExactlyAsWideAsItsText)
{
    wAbout about;
    const UrlLink *link = about.StaticLink1;
    const qreal measured = QFontMetricsF(link->font()).horizontalAdvance(link->text());
    // The cast truncates, so a measured advance of 123.7 gives a width of 123.
    EXPECT_EQ(link->width(), static_cast<int>(measured));
    EXPECT_GT(link->width(), 0);
}

TEST_F(AboutTest, ShortAddressNarrowsTheLinkBelowItsInitialWidth)
{
    UrlLink link;
    QFont font = link.font();
    font.setPointSizeF(13);
    link.setFont(font);
    link.setGeometry(90, 180, 100, 20);
    // Initialize is called after setGeometry, so it must shrink the preset width of 100 to the
    // text's width while keeping the height of 20.
    link.Initialize("q.example", "https://q.example");
    EXPECT_EQ(link.text(), "q.example");
    EXPECT_EQ(link.Url, "https://q.example");
    EXPECT_EQ(link.width(), static_cast<int>(QFontMetricsF(font).horizontalAdvance("q.example")));
    EXPECT_LT(link.width(), 100);
    EXPECT_EQ(link.height(), 20);
}

TEST_F(AboutTest, PointerOverTheLinkUnderlinesItAndShowsTheHand)
{
    wAbout about;
    UrlLink *link = about.StaticLink1;
    ASSERT_FALSE(link->font().underline());

    // QEnterEvent takes the local, window and global positions. The global one is mapped so that
    // all three name the same spot.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), link->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(link, &enter);
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);

    QEvent leave(QEvent::Leave);
    // A Leave event must undo both the underline and the hand cursor.
    QCoreApplication::sendEvent(link, &leave);
    EXPECT_FALSE(link->font().underline());
    EXPECT_EQ(link->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(AboutTest, LinkKeepsItsBlueAndTheBuildLabelItsGreyOnEveryWindow)
{
    // Readable enough is measured on pixels elsewhere; here, that each keeps its kind of colour,
    // and exactly the colour it had where that already read well.
    const struct {
        const char *name;
        testsupport::Look window;
        bool darkAppearance;
        std::optional<QColor> exactLink;
    } cases[] = {
        {"light", testsupport::Look::Light, false, QColor(0, 0, 255)},
        {"dark", testsupport::Look::Dark, true, std::nullopt},
        {"dark preferred, light window", testsupport::Look::Light, true, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScopedAppearance look(c.window);
        const bool darkAppearance = c.darkAppearance; // the look sets it by the window
        // This override comes after the look is built, so the third case can pair a dark
        // preference with a light window. TearDown still restores the query SetUp saved.
        App::instance()->isDarkAppearance = [darkAppearance] { return darkAppearance; };
        wAbout about;
        const QColor link = about.StaticLink1->palette().color(about.StaticLink1->foregroundRole());
        const QColor built = about.lbBuilt->palette().color(about.lbBuilt->foregroundRole());
        // Only the light case pins an exact colour. The dark ones may shift the blue's lightness.
        if (c.exactLink) {
            EXPECT_EQ(link, *c.exactLink);
        }
        // Pure blue (0, 0, 255) has an HSL hue of 240. Lighter or darker blues keep that hue,
        // while any shift towards another colour changes it.
        EXPECT_EQ(link.hslHue(), 240) << link.name().toStdString(); // blue, lighter or darker
        // Equal red, green and blue channels mean a grey of any lightness.
        EXPECT_EQ(built.red(), built.green());
        EXPECT_EQ(built.green(), built.blue());
    }
}

TEST_F(AboutTest, PopoverSitsAboveTheAnchorWithinTheScreen)
{
    const QSize size(380, 260);
    const QRect screen(0, 0, 1280, 800);
    const struct {
        const char *name;
        QRect anchor;
        QRect available;
        QPoint expected;
    } cases[] = {
        {"room above", {780, 700, 120, 20}, screen, {520, 440}},
        {"too near the top", {780, 100, 120, 20}, screen, {520, 0}},
        {"too near the left", {0, 700, 120, 20}, screen, {0, 440}},
        {"past the right edge", {1250, 700, 120, 20}, screen, {900, 440}},
        {"second screen with a top panel", {1300, 40, 50, 20}, {1280, 24, 1920, 1056}, {1280, 24}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each expected point puts the window's right edge on the anchor's right edge and its
        // bottom just above the anchor, then clamps into the available area. For "room above": 780
        // + 120 - 380 = 520 and 700 - 260 = 440. For "past the right edge": 990 is clamped to 1280
        // - 380 = 900. On the second screen, x is clamped to 1280 and y to the panel's edge at 24.
        EXPECT_EQ(wAbout::popoverPosition(c.anchor, size, c.available), c.expected);
    }
}

TEST_F(AboutTest, ShowAttachedToPutsTheWindowOverTheAnchor)
{
    QWidget host;
    host.setGeometry(50, 400, 600, 200);
    QLabel anchor(&host);
    anchor.setGeometry(480, 175, 120, 25);
    host.show();

    wAbout about;
    about.showAttachedTo(&anchor);
    // The anchor's rectangle is taken in global coordinates, which are the coordinates the
    // popover's own geometry uses.
    const QRect anchorRect(anchor.mapToGlobal(QPoint(0, 0)), anchor.size());
    ASSERT_TRUE(about.isVisible());
    EXPECT_EQ(about.geometry().right(), anchorRect.right());
    // bottom() is top + height - 1, so bottom + 1 equal to the anchor's top means the window ends
    // one pixel above the anchor, with no overlap or gap.
    EXPECT_EQ(about.geometry().bottom() + 1, anchorRect.top());
    EXPECT_TRUE(anchor.screen()->availableGeometry().contains(about.geometry()));
}

TEST(IconFile, LooksBesideTheProgramThenInTheInstallLayout)
{
    // The folders are searched in this order: the program's own folder first, then the install
    // layout's share/quillet beside its bin.
    EXPECT_EQ(iconfile::foldersFor("/opt/quillet/bin"),
              QStringList({"/opt/quillet/bin", "/opt/quillet/share/quillet"}));
}

TEST(IconFile, LoadsFromTheFirstFolderThatHoldsIt)
{
    // The icon beside the program is 10 pixels wide, the installed one 20, to tell them apart.
    const struct {
        const char *name;
        bool beside;
        bool installed;
        int expectedWidth; // 0: none found
    } cases[] = {
        {"beside the program", true, false, 10},
        {"installed", false, true, 20},
        {"both", true, true, 10},
        {"neither", false, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new prefix for each case keeps one case's icons out of the next.
        QTemporaryDir prefix;
        const QString bin = prefix.filePath("bin");
        QDir().mkpath(bin);
        if (c.beside)
            writeIcon(bin, 10);
        if (c.installed)
            writeIcon(prefix.filePath("share/quillet"), 20);
        const QImage icon = iconfile::loadFrom(iconfile::foldersFor(bin));
        // A null QImage has width 0, so for "neither" both checks agree on "nothing loaded".
        EXPECT_EQ(icon.isNull(), c.expectedWidth == 0);
        EXPECT_EQ(icon.width(), c.expectedWidth);
    }
}

TEST(IconFile, ShippedIconIs48PixelsSquare)
{
    // QUILLET_ICON_SOURCE is a path to the shipped icon file. Only its folder is passed, so the
    // loader finds the file by its usual name.
    const QImage icon = iconfile::loadFrom({QFileInfo(QUILLET_ICON_SOURCE).absolutePath()});
    ASSERT_FALSE(icon.isNull()) << QUILLET_ICON_SOURCE;
    EXPECT_EQ(icon.size(), QSize(48, 48));
}

TEST(IconFile, ShippedLargeIconIsTheSameDrawingAtTwiceTheSize)
{
    const QStringList resources = {QFileInfo(QUILLET_ICON_SOURCE).absolutePath()};
    const QImage icon = iconfile::loadFrom(resources);
    const QImage large = iconfile::loadLargeFrom(resources);
    ASSERT_FALSE(large.isNull()) << "no " << iconfile::kLargeIconFileName << " beside the icon";
    EXPECT_EQ(large.size(), QSize(96, 96));
    // A ratio of 2 makes the 96 pixels stand for 48 device-independent pixels, so the large icon
    // lays out at the same size as the small one.
    EXPECT_EQ(large.devicePixelRatio(), 2);
    EXPECT_EQ(large.deviceIndependentSize(), QSizeF(48, 48));

    // Halved, the large drawing should match the small one but for the smoothing of edges.
    const QImage halved = large.scaled(48, 48, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Both images are converted to the same premultiplied format, so their pixels compare channel
    // for channel.
    const QImage small = icon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    int total = 0;
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x) {
            const QRgb a = halved.pixel(x, y);
            const QRgb b = small.pixel(x, y);
            total += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                     std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
        }
    }
    // The sum covers 48 × 48 pixels × 4 channels. Dividing by that count gives the mean difference
    // per channel on the 0–255 scale.
    EXPECT_LT(total / (48.0 * 48 * 4), 3.0) << "mean difference per channel";
}

TEST(IconFile, LargeIconIsTakenOnlyFromTheIconsFolder)
{
    const struct {
        const char *name;
        bool iconBeside, largeBeside, largeInstalled;
        bool found;
    } cases[] = {
        {"both beside the program", true, true, false, true},
        {"no large one", true, false, false, false},
        {"the large one in another folder", true, false, true, false},
        {"no icon", false, true, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir prefix;
        const QString bin = prefix.filePath("bin");
        const QString share = prefix.filePath("share/quillet");
        QDir().mkpath(bin);
        QDir().mkpath(share);
        QImage large(96, 96, QImage::Format_ARGB32);
        large.fill(Qt::blue);
        if (c.iconBeside)
            writeIcon(bin, 48);
        if (c.largeBeside) {
            ASSERT_TRUE(large.save(QDir(bin).filePath(iconfile::kLargeIconFileName)));
        }
        if (c.largeInstalled) {
            ASSERT_TRUE(large.save(QDir(share).filePath(iconfile::kLargeIconFileName)));
        }
        const QImage loaded = iconfile::loadLargeFrom(iconfile::foldersFor(bin));
        EXPECT_EQ(!loaded.isNull(), c.found);
    }
}

TEST_F(AboutTest, OnePixelPerPointDrawsTheSmallIcon)
{
    writeIcon(iconDir.path(), 48, QColor(0, 255, 0));
    QImage large(96, 96, QImage::Format_ARGB32);
    large.fill(Qt::blue);
    ASSERT_TRUE(large.save(QDir(iconDir.path()).filePath(iconfile::kLargeIconFileName)));

    wAbout about;
    const QImage shot = about.grab().toImage();
    // (30, 20) and (77, 67) are the first and last pixels of the 48-square icon at its place.
    // Green there means the small icon, not the blue large one, was drawn at one pixel per point.
    EXPECT_EQ(shot.pixel(30, 20), qRgb(0, 255, 0));
    EXPECT_EQ(shot.pixel(77, 67), qRgb(0, 255, 0));
}

TEST_F(AboutTest, TwoPixelsPerPointFallBackToTheIconWithoutALargeOne)
{
    writeIcon(iconDir.path(), 48);
    // Equal cache keys mean the very same image came back. Without a large icon, a ratio of 2
    // falls back to the small one, as ratio 1 always gives it.
    EXPECT_EQ(iconfile::programIconFor(2).cacheKey(), iconfile::programIcon().cacheKey());
    EXPECT_EQ(iconfile::programIconFor(1).cacheKey(), iconfile::programIcon().cacheKey());
}

TEST_F(AboutTest, IconIsLoadedOnceAndKeptForTheRun)
{
    ASSERT_TRUE(
        QFile::copy(QUILLET_ICON_SOURCE, QDir(iconDir.path()).filePath(iconfile::kIconFileName)));
    const QImage &first = iconfile::programIcon();
    ASSERT_FALSE(first.isNull());
    const qint64 key = first.cacheKey();

    ASSERT_TRUE(QFile::remove(QDir(iconDir.path()).filePath(iconfile::kIconFileName)));
    // The file is gone, but the key is unchanged, so programIcon answered from the image it kept
    // rather than reading the file again.
    EXPECT_EQ(iconfile::programIcon().cacheKey(), key);
}

TEST_F(AboutTest, IconIsDrawnUnscaledAtTheCanvasCorner)
{
    writeIcon(iconDir.path(), 48, QColor(0, 255, 0));
    wAbout about;
    const QImage shot = about.grab().toImage();
    const QRgb green = qRgb(0, 255, 0);
    EXPECT_EQ(shot.pixel(30, 20), green);
    EXPECT_EQ(shot.pixel(77, 67), green);
    // (78, 44) is one column past the icon's right edge and (54, 68) one row below its bottom.
    // Neither is green, so the icon was drawn at 48 pixels, not stretched.
    EXPECT_NE(shot.pixel(78, 44), green);
    EXPECT_NE(shot.pixel(54, 68), green);
}

TEST_F(AboutTest, MissingIconLeavesTheWindowWhole)
{
    wAbout about; // the test's icon folder is empty
    const QImage shot = about.grab().toImage();
    ASSERT_EQ(shot.size(), QSize(380, 260));
    EXPECT_TRUE(iconfile::programIcon().isNull());
    // The icon's middle pixel matches a pixel in the middle of the window, so with no icon the
    // window's background shows there.
    EXPECT_EQ(shot.pixel(54, 44), shot.pixel(200, 140)) << "the icon area shows the background";
}

} // namespace
