// The 87 display shapes: where they are drawn, how they look and how they are recoloured.
#include "tests/support/mainwindowfixture.h"

#include "app/app.h"
#include "app/shape.h"

#include <cmath>

namespace {
constexpr double kQuarterTurn = 1.570763;
constexpr double kLean = 0.3141526;

// Window position of a shape's local point (u, v), turned with the shape.
QPointF onScreen(const Shape &s, QPointF drawPoint, double u, double v)
{
    return drawPoint + QPointF(u * std::cos(s.rotation) - v * std::sin(s.rotation),
                               u * std::sin(s.rotation) + v * std::cos(s.rotation));
}
} // namespace

TEST_F(MainWindowTest, D1SegmentsHaveTheirSizesAnglesAndPlaces)
{
    struct Expected {
        int index;
        QPoint at;
        double width, height, rotation;
    };
    const Expected table[] = {
        {0, {110, 50}, 14, 100, kQuarterTurn}, {1, {170, 110}, 14, 100, 0},
        {2, {170, 230}, 14, 100, 0},           {3, {110, 290}, 14, 100, kQuarterTurn},
        {4, {50, 230}, 14, 100, 0},            {5, {50, 110}, 14, 100, 0},
        {6, {110, 170}, 14, 100, kQuarterTurn}, {7, {200, 290}, 14, 16, kQuarterTurn},
    };
    for (const Expected &e : table) {
        const RoundRectShape &s = *ui->d1[e.index];
        EXPECT_EQ(d1Centre(e.index), e.at) << e.index;
        EXPECT_EQ(s.width, e.width) << e.index;
        EXPECT_EQ(s.height, e.height) << e.index;
        EXPECT_EQ(s.rotation, e.rotation) << e.index;
        EXPECT_EQ(s.cornerWidth, 15);
        EXPECT_EQ(s.cornerHeight, 15);
        EXPECT_EQ(s.borderWidth, 2.5);
        EXPECT_EQ(s.borderColor, QColor(Qt::black));
    }
    // A spans x 60 to 160 and y 43 to 57; DP spans x 192 to 208 and y 283 to 297.
    const RoundRectShape &a = *ui->d1[0];
    EXPECT_TRUE(a.contains(QPointF(159.9 - 110, 56.9 - 50)));
    EXPECT_FALSE(a.contains(QPointF(160.1 - 110, 0)));
    EXPECT_FALSE(a.contains(QPointF(0, 57.1 - 50)));
    const RoundRectShape &dp = *ui->d1[7];
    EXPECT_TRUE(dp.contains(QPointF(207.9 - 200, 296.9 - 290)));
    EXPECT_FALSE(dp.contains(QPointF(208.1 - 200, 0)));
}

TEST_F(MainWindowTest, D2DiagonalsRunFromTheCornersToTheCentre)
{
    const RoundRectShape &k = *ui->d2[10];
    const QPointF kAt = d2Centre(10);
    const QPointF upper = onScreen(k, kAt, 0, -50);
    const QPointF lower = onScreen(k, kAt, 0, 50);
    EXPECT_NEAR(upper.x(), 405.5, 0.1);
    EXPECT_NEAR(upper.y(), 62.4, 0.1);
    EXPECT_NEAR(lower.x(), 374.5, 0.1);
    EXPECT_NEAR(lower.y(), 157.6, 0.1);

    const RoundRectShape &h = *ui->d2[8]; // H mirrors K about x = 360
    const QPointF hUpper = onScreen(h, d2Centre(8), 0, -50);
    EXPECT_NEAR(hUpper.x(), 720 - upper.x(), 1e-9);
    EXPECT_NEAR(hUpper.y(), upper.y(), 1e-9);

    EXPECT_EQ(ui->d2[11]->rotation, kLean);  // L leans like K
    EXPECT_EQ(ui->d2[13]->rotation, -kLean); // N like H
    for (int i : {8, 9, 10, 11, 12, 13})
        EXPECT_EQ(ui->d2[i]->width, 12) << i;
    // G1 and G2 are 46 long with an 8 pixel gap between them.
    EXPECT_EQ(ui->d2[6]->height, 46);
    EXPECT_EQ(d2Centre(7).x() - d2Centre(6).x() - 46, 8);
    EXPECT_EQ(ui->d2[14]->height, 16); // DP as D1's
}

TEST_F(MainWindowTest, MatrixDotsAreCirclesOnA34PixelGrid)
{
    EXPECT_EQ(dotCentre(0, 0), QPoint(550, 50));
    EXPECT_EQ(dotCentre(7, 0), QPoint(788, 50));
    EXPECT_EQ(dotCentre(0, 7), QPoint(550, 288));
    EXPECT_EQ(ui->mt[3][5]->width, 20);
    EXPECT_EQ(ui->mt[3][5]->height, 20);
}

TEST_F(MainWindowTest, BarsHaveRoundEndsAndAreFilledUnlit)
{
    const QColor background = w->palette().color(QPalette::Window);
    EXPECT_EQ(pixelAt(QPoint(110, 50)), kUnlitLight);   // A's middle
    EXPECT_EQ(pixelAt(QPoint(60, 43)), background);     // A's square corner is rounded off
    EXPECT_EQ(pixelAt(QPoint(403, 70)), kUnlitLight);   // near K's upper end: leans right
    EXPECT_EQ(pixelAt(QPoint(317, 70)), kUnlitLight);   // near H's upper end: leans left
    EXPECT_EQ(pixelAt(QPoint(360, 170)), background);   // the gap between G1 and G2
    EXPECT_EQ(pixelAt(QPoint(567, 67)), background);    // between four dots
}

TEST_F(MainWindowTest, UpdateFillsRecoloursOnlyTheSelectedDisplay)
{
    ui->d1bm.fill(1);
    ui->d2bm.fill(1);
    ui->mtbm[0][0] = 1;
    w->UpdateFills(2);
    EXPECT_EQ(ui->d1[0]->fillColor, kUnlitLight);
    EXPECT_EQ(ui->d2[0]->fillColor, kLitColour);
    EXPECT_EQ(ui->mt[0][0]->fillColor, kUnlitLight);

    for (qint64 selector : {4, -1, 8}) {
        w->UpdateFills(selector);
        EXPECT_EQ(ui->d1[0]->fillColor, kUnlitLight) << selector;
    }
    w->UpdateFills(0);
    EXPECT_EQ(ui->d1[7]->fillColor, kLitColour);
    EXPECT_EQ(ui->mt[0][0]->fillColor, kLitColour);
    EXPECT_EQ(ui->mt[0][1]->fillColor, kUnlitLight);
    EXPECT_EQ(pixelAt(QPoint(550, 50)), kLitColour);
}

TEST_F(MainWindowTest, DarkDesktopDrawsUnlitShapesDark)
{
    closeWindow();
    App *app = App::instance();
    const auto lightQuery = app->isDarkAppearance;
    app->isDarkAppearance = [] { return true; };
    openWindow();
    app->isDarkAppearance = lightQuery;
    EXPECT_EQ(app->cDefault, QColor(43, 43, 43));
    EXPECT_EQ(pixelAt(QPoint(110, 50)), QColor(43, 43, 43));
    click(QPoint(110, 50));
    EXPECT_EQ(pixelAt(QPoint(110, 50)), kLitColour);
}
