// The About window on a light and on a dark desktop, measured on its rendered pixels: every
// text at least 4.5:1 against the window, its edge at least 3:1 against the window below it.
#include "tests/support/appearance.h"
#include "tests/support/contrast.h"

#include "app/urllink.h"
#include "app/wabout.h"

#include <QLabel>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <iostream>

using testsupport::Look;

namespace {

// Painting is asked for and done later, by the event loop: a generous wait for it.
constexpr int kPaintDeadlineMs = 10000;

class AboutAppearanceTest : public ::testing::TestWithParam<Look> {
protected:
    testsupport::ScopedAppearance appearance{GetParam()};
};

TEST_P(AboutAppearanceTest, EveryTextStandsOutFromTheWindow)
{
    wAbout about;
    const QImage image = about.grab().toImage();
    const QColor window = testsupport::commonestColour(image, image.rect());
    const struct {
        const char *name;
        QLabel *label;
    } texts[] = {
        {"AboutSt1", about.AboutSt1}, {"AboutSt2", about.AboutSt2},
        {"AboutSt3", about.AboutSt3}, {"AboutSt4", about.AboutSt4},
        {"AboutSt5", about.AboutSt5}, {"StaticLink1", about.StaticLink1},
        {"lbBuilt", about.lbBuilt},
    };
    for (const auto &text : texts) {
        const double contrast =
            testsupport::strongestContrast(image, text.label->geometry(), window);
        std::cout << "  " << testsupport::nameOf(GetParam()) << "  " << text.name << "  "
                  << contrast << ":1\n";
        EXPECT_GE(contrast, 4.5) << text.name;
    }
}

TEST_P(AboutAppearanceTest, EdgeStandsOutFromTheWindowBelow)
{
    // The main window below shows the same window colour as the popover's own background.
    wAbout about;
    const QImage image = about.grab().toImage();
    const QColor window = testsupport::commonestColour(image, image.rect());
    const QRect border = image.rect();
    double weakest = 21;
    for (const QRect &side : {QRect(border.topLeft(), QSize(border.width(), 1)),
                              QRect(border.bottomLeft(), QSize(border.width(), 1)),
                              QRect(border.topLeft(), QSize(1, border.height())),
                              QRect(border.topRight(), QSize(1, border.height()))})
        weakest = std::min(weakest, testsupport::strongestContrast(image, side, window));
    std::cout << "  " << testsupport::nameOf(GetParam()) << "  About edge  " << weakest << ":1\n";
    EXPECT_GE(weakest, 3.0);
}

TEST_P(AboutAppearanceTest, LinkWithTheFocusWearsARingThatStandsOut)
{
    // On each side of the link, along a line through its middle, the pixels the ring changed
    // must change at least 3:1 against the window they lie on; the link's text stays as it was.
    // What the window shows is read back from the screen: the ring must be painted when the
    // focus arrives, not only when the whole window is painted afresh.
    wAbout about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    const auto shown = [&about] {
        return about.screen()->grabWindow(about.winId()).toImage().convertToFormat(
            QImage::Format_RGB32);
    };
    const QImage unfocused = shown();
    ASSERT_EQ(unfocused.size(), about.size());
    const QColor window = testsupport::commonestColour(unfocused, unfocused.rect());
    QTest::keyClick(&about, Qt::Key_Tab);
    ASSERT_TRUE(about.StaticLink1->hasFocus());
    QImage focused;
    const QRect leftOfLink(about.StaticLink1->x() - 4, about.StaticLink1->y() + 8, 2, 2);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            focused = shown();
            return focused.copy(leftOfLink) != unfocused.copy(leftOfLink);
        },
        kPaintDeadlineMs))
        << "no ring was painted beside the link";

    const QRect link = about.StaticLink1->geometry();
    const QPoint middle = link.center();
    const struct {
        const char *side;
        QPoint from;
        QPoint step;
    } sides[] = {
        {"left", {link.left() + 2, middle.y()}, {-1, 0}},
        {"right", {link.right() - 2, middle.y()}, {1, 0}},
        {"top", {link.left() + 8, middle.y()}, {0, -1}},
        {"bottom", {link.left() + 8, middle.y()}, {0, 1}},
    };
    double weakest = 21;
    for (const auto &side : sides) {
        double strongest = 1;
        for (QPoint at = side.from; (at - side.from).manhattanLength() < 16; at += side.step) {
            if (unfocused.pixelColor(at) == window && focused.pixelColor(at) != window)
                strongest = std::max(strongest,
                                     testsupport::contrastRatio(focused.pixelColor(at), window));
        }
        EXPECT_GE(strongest, 3.0) << side.side;
        weakest = std::min(weakest, strongest);
    }
    const QRect text = link.adjusted(0, 3, 0, -1);
    EXPECT_EQ(focused.copy(text), unfocused.copy(text)) << "the ring stays clear of the text";
    std::cout << "  " << testsupport::nameOf(GetParam()) << "  link focus ring  " << weakest
              << ":1\n";
}

INSTANTIATE_TEST_SUITE_P(Desktops, AboutAppearanceTest, ::testing::Values(Look::Light, Look::Dark),
                         [](const auto &info) { return testsupport::nameOf(info.param); });

} // namespace
