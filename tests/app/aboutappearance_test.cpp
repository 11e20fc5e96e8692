// The About window on a light and on a dark desktop, measured on its rendered pixels: every
// text at least 4.5:1 against the window, its edge at least 3:1 against the window below it.
#include "tests/support/appearance.h"
#include "tests/support/contrast.h"

#include "app/urllink.h"
#include "app/wabout.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <iostream>

using testsupport::Look;

namespace {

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

INSTANTIATE_TEST_SUITE_P(Desktops, AboutAppearanceTest, ::testing::Values(Look::Light, Look::Dark),
                         [](const auto &info) { return testsupport::nameOf(info.param); });

} // namespace
