// The application object: LED colours, the icon, the shape copier and the shapes' sprites.
#include "app/app.h"
#include "app/classpreferences.h"
#include "app/shape.h"
#include "tests/support/testsupport.h"

#include <QIcon>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

TEST(App, LitColourIsRedAndUnlitFollowsTheAppearanceOnceAtOpening)
{
    testsupport::TempDataHome home;
    App &app = *App::instance();
    // The query is saved and restored at the end. Only non-fatal EXPECTs come between, so the
    // restore always runs.
    const auto query = app.isDarkAppearance;
    EXPECT_EQ(app.cSelected, QColor(255, 0, 0));

    app.isDarkAppearance = [] { return true; };
    // cDefault is chosen from isDarkAppearance when Event_Opening runs: 43 grey for dark, 219 for
    // light. cSelected stays red either way.
    app.Event_Opening();
    EXPECT_EQ(app.cDefault, QColor(43, 43, 43));

    app.isDarkAppearance = [] { return false; }; // a later change of appearance is not seen
    EXPECT_EQ(app.cDefault, QColor(43, 43, 43));
    // Only a new Event_Opening reads the appearance again and switches to the light grey.
    app.Event_Opening();
    EXPECT_EQ(app.cDefault, QColor(219, 219, 219));
    EXPECT_EQ(app.cSelected, QColor(255, 0, 0));
    app.isDarkAppearance = query;
}

TEST(App, OpeningGivesTheWindowsTheProgramIcon)
{
    testsupport::TempDataHome home;
    App::instance()->Event_Opening();
    const QIcon icon = App::windowIcon();
    ASSERT_FALSE(icon.isNull()); // the icon ships beside the test programs as beside Quillet
    // Both sizes must be in the icon, the 96-pixel one for screens with two device pixels per
    // point.
    EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{48, 48}, {96, 96}})); // crisp at 2x too
}

// A second copy is told apart by this path before any store exists; it must be the store's.
TEST(App, PreferencesFilePathIsTheOpenedStoresFile)
{
    testsupport::TempDataHome home;
    App::instance()->Event_Opening();
    EXPECT_EQ(App::preferencesFilePath(), App::instance()->cfgDB->filePath());
    EXPECT_EQ(App::preferencesFilePath(), home.preferencesFile());
}

TEST(App, CloneIntoCopiesEveryPropertyOfTheSameKind)
{
    RoundRectShape a;
    a.width = 14;
    a.height = 100;
    // 1.570763 is close to π/2, a quarter turn, which the contains checks below rely on.
    a.rotation = 1.570763;
    a.cornerWidth = 15;
    a.cornerHeight = 13;
    a.borderColor = QColor(1, 2, 3);
    a.borderWidth = 2.5;
    a.fillColor = QColor(4, 5, 6);
    RoundRectShape b;
    App::CloneInto(a, b);
    EXPECT_EQ(b.width, 14);
    EXPECT_EQ(b.height, 100);
    EXPECT_EQ(b.rotation, 1.570763);
    EXPECT_EQ(b.cornerWidth, 15);
    EXPECT_EQ(b.cornerHeight, 13);
    EXPECT_EQ(b.borderColor, QColor(1, 2, 3));
    EXPECT_EQ(b.borderWidth, 2.5);
    EXPECT_EQ(b.fillColor, QColor(4, 5, 6));

    b.height = 16; // copies are independent
    EXPECT_EQ(a.height, 100);
    // After the quarter turn, the height of 16 lies along x and reaches 8 either side of the
    // centre at the origin. So 7.9 falls inside and 8.1 outside.
    EXPECT_TRUE(b.contains(QPointF(7.9, 0))); // turned a quarter: its height lies along x
    EXPECT_FALSE(b.contains(QPointF(8.1, 0)));
}

TEST(App, CloneIntoRefusesShapesOfDifferentKindsAndLeavesTheTarget)
{
    RoundRectShape bar;
    bar.width = 14;
    OvalShape dot;
    dot.width = 20;
    dot.fillColor = QColor(7, 8, 9);
    // try/catch rather than EXPECT_THROW, so the exception's message can be checked too. FAIL
    // marks the case where nothing was thrown.
    try {
        App::CloneInto(bar, dot);
        FAIL() << "no exception";
    } catch (const std::runtime_error &e) {
        EXPECT_STREQ(e.what(), "a and b are of different types");
    }
    // The refused copy must leave every property of the target as it was.
    EXPECT_EQ(dot.width, 20);
    EXPECT_EQ(dot.fillColor, QColor(7, 8, 9));
    // The refusal must hold in both directions between the two kinds.
    EXPECT_THROW(App::CloneInto(dot, bar), std::runtime_error);
    EXPECT_EQ(bar.width, 14);
}

TEST(Shape, CachedSpriteLooksLikeTheShapeDrawnDirectly)
{
    // The bar is taller than a sprite's band at every ratio, so the bands' seams are tested too.
    RoundRectShape bar;
    bar.width = 12;
    bar.height = 100;
    bar.rotation = 0.3141526;
    bar.cornerWidth = bar.cornerHeight = 15;
    bar.borderWidth = 2.5;
    bar.fillColor = QColor(255, 0, 0);
    OvalShape dot;
    dot.width = dot.height = 20;
    dot.borderWidth = 2.5;
    dot.fillColor = QColor(219, 219, 219);

    for (const int ratio : {1, 2, 3}) {
        for (const Shape *shape :
             {static_cast<const Shape *>(&bar), static_cast<const Shape *>(&dot)}) {
            SCOPED_TRACE(testing::Message() << "device pixels per point " << ratio);
            const auto render = [shape, ratio](bool turnedABit) {
                // The image is 140 points square at each ratio. Setting the device pixel ratio
                // lets the painter and draw work in points, while the pixels number 140 × ratio.
                QImage image(140 * ratio, 140 * ratio, QImage::Format_ARGB32_Premultiplied);
                image.setDevicePixelRatio(ratio);
                image.fill(QColor(239, 239, 239));
                QPainter painter(&image);
                painter.setRenderHint(QPainter::Antialiasing);
                if (turnedABit)
                    painter.rotate(1e-7); // no visible turn, but no plain shift: drawn directly
                shape->draw(painter, QPointF(70, 70));
                return image;
            };
            // Without the tiny rotation the painter's transform is a plain shift, the case the
            // comment below says is not drawn directly, so this image uses the cached sprite.
            const QImage sprite = render(false);
            const QImage direct = render(true);
            int worst = 0;
            int differing = 0;
            for (int y = 0; y < sprite.height(); ++y) {
                for (int x = 0; x < sprite.width(); ++x) {
                    const QColor a = sprite.pixelColor(x, y), b = direct.pixelColor(x, y);
                    const int d =
                        std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                                  std::abs(a.blue() - b.blue())});
                    worst = std::max(worst, d);
                    // The comparison adds as 0 or 1, counting the pixels that differ at all.
                    differing += d > 0;
                }
            }
            // Anywhere, the worst difference in any colour channel must be 3 or less out of 255.
            EXPECT_LE(worst, 3);
            EXPECT_NE(sprite, QImage()); // both drawn
            // The centre at (70, 70) points is pixel 70 × ratio. It must show the exact fill
            // colour in both kinds of drawing.
            EXPECT_EQ(sprite.pixelColor(70 * ratio, 70 * ratio), shape->fillColor);
            // The allowance grows with ratio squared because each point covers ratio × ratio
            // pixels.
            EXPECT_LT(differing, 60 * ratio * ratio) << "pixels that differ at all";
        }
    }
}
