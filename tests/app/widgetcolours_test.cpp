// The colours that keep the windows readable, checked against an independent contrast formula.
#include "app/widgetcolours.h"
#include "tests/support/appearance.h"
#include "tests/support/contrast.h"

#include <QColor>

#include <gtest/gtest.h>

namespace {

// Each pair is checked twice: against a fixed ratio to three decimals, and against the independent
// testsupport formula to 1e-9, so the two must agree almost exactly. Black and white swapped both
// give 21, so the order of the colours must not matter, and a colour against itself gives 1.
TEST(WidgetColours, ContrastFollowsWcag)
{
    const struct {
        QColor a, b;
        double expected;
    } cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0},
        {QColor(50, 50, 50), QColor(50, 50, 50), 1.0},
        {QColor(136, 136, 136), QColor(239, 239, 239), 3.083},
        {QColor(0, 0, 255), QColor(239, 239, 239), 7.473},
        {Qt::black, QColor(50, 50, 50), 1.638},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.a.name().toStdString() + " on " + c.b.name().toStdString());
        EXPECT_NEAR(::contrastRatio(c.a, c.b), c.expected, 0.001);
        EXPECT_NEAR(::contrastRatio(c.a, c.b), testsupport::contrastRatio(c.a, c.b), 1e-9);
    }
}

TEST(WidgetColours, ReadableOnMovesAColourOnlyAsFarAsNeeded)
{
    const QColor light(239, 239, 239), dark(50, 50, 50);
    // Kept rows already reach their ratio against the window. The two window rows use the
    // background as the text colour, which starts at a ratio of 1, so readableOn must move it
    // darker on the light window and lighter on the dark one.
    const struct {
        const char *name;
        QColor background, colour;
        double ratio;
        bool kept;    // already readable: returned as it is
        bool lighter; // else: moved towards white (true) or black (false)
    } cases[] = {
        {"blue on light", light, QColor(0, 0, 255), 4.5, true, false},
        {"black on light", light, Qt::black, 3.0, true, false},
        {"grey on light", light, QColor(136, 136, 136), 4.5, false, false},
        {"grey on dark", dark, QColor(136, 136, 136), 4.5, false, true},
        {"pale blue on dark", dark, QColor(128, 128, 255), 4.5, false, true},
        {"black on dark", dark, Qt::black, 3.0, false, true},
        {"the window itself, light", light, light, 3.5, false, false},
        {"the window itself, dark", dark, dark, 3.5, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QColor result = readableOn(c.background, c.colour, c.ratio);
        // Every result, kept or moved, must reach the requested ratio against the background.
        EXPECT_GE(testsupport::contrastRatio(result, c.background), c.ratio);
        if (c.kept) {
            EXPECT_EQ(result, c.colour);
            continue;
        }
        // The 0.1 ceiling makes readableOn stop near the threshold instead of jumping to black or
        // white; grey 136 on the light window, for instance, must land between 4.5 and 4.6.
        EXPECT_LT(testsupport::contrastRatio(result, c.background), c.ratio + 0.1)
            << "moved too far";
        const double before = testsupport::relativeLuminance(c.colour);
        const double after = testsupport::relativeLuminance(result);
        // The direction is read from relative luminance, which must rise exactly for the rows
        // moved towards white.
        EXPECT_EQ(after > before, c.lighter) << result.name().toStdString();
    }
    // Out of reach: the far side is as much as there is.
    EXPECT_EQ(readableOn(Qt::black, Qt::black, 30), QColor(Qt::white));
}

// On the light palette both labels and outline are plain black; on the dark one labels take
// WindowText and the outline must not be black. The focus ring needs 3:1 against the control edge
// as well, so focus shows where the two meet.
TEST(WidgetColours, LabelsStayBlackWhereBlackReadsAndEdgesStandOut)
{
    for (const testsupport::Look look : {testsupport::Look::Light, testsupport::Look::Dark}) {
        SCOPED_TRACE(testsupport::nameOf(look));
        const QPalette palette = look == testsupport::Look::Light
                                     ? testsupport::lightDesktopPalette()
                                     : testsupport::darkDesktopPalette();
        const QColor window = palette.color(QPalette::Window);
        const bool light = look == testsupport::Look::Light;
        EXPECT_EQ(labelColour(palette),
                  light ? QColor(Qt::black) : palette.color(QPalette::WindowText));
        EXPECT_EQ(outlineColour(palette) == QColor(Qt::black), light);
        EXPECT_GE(testsupport::contrastRatio(outlineColour(palette), window), 3.0);
        EXPECT_GE(testsupport::contrastRatio(controlEdgeColour(palette), window), 3.0);
        EXPECT_GE(testsupport::contrastRatio(focusRingColour(palette), window), 3.0);
        EXPECT_GE(testsupport::contrastRatio(focusRingColour(palette), controlEdgeColour(palette)),
                  3.0);
    }
}

} // namespace
