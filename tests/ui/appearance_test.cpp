// Readability on a light and on a dark desktop, measured on the rendered window: every text
// at least 4.5:1 against what is behind it, every LED outline and control edge at least 3:1.
#include "tests/support/appearance.h"
#include "tests/support/contrast.h"
#include "tests/support/mainwindowfixture.h"

#include "app/app.h"
#include "app/shape.h"
#include "ui/displayelements.h"
#include "ui/displaykeyboard.h"
#include "ui/radiogroup.h"
#include "ui/rectanglecontrol.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <map>
#include <utility>
#include <vector>

using testsupport::Look;

namespace {

constexpr double kTextGoal = 4.5;
constexpr double kEdgeGoal = 3.0;

struct Item {
    QString name;
    QRect area; // in window coordinates
};

// Shifts a rectangle given in the control's own coordinates by the control's offset inside the
// window, so it can index the grabbed window image. For example, a control placed at (100, 40)
// turns its rect (3, 3, 10, 10) into (103, 43, 10, 10). The control must be a descendant of the
// window for mapTo to hold.
QRect inWindow(const QWidget *control, const QWidget *window, QRect area)
{
    return area.translated(control->mapTo(window, QPoint(0, 0)));
}

// Asks the control's own style where it paints the round indicator, so the area follows whatever
// style the desktop look installed. The area is then moved into window coordinates.
QRect indicatorOf(QRadioButton *radio, const QWidget *window)
{
    // initFrom copies the radio's state, geometry and palette, which the style needs to place its
    // sub-elements where they are painted.
    QStyleOptionButton option;
    option.initFrom(radio);
    return inWindow(
        radio, window,
        radio->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, radio));
}

// Works like indicatorOf but for the caption beside the indicator, which is the area the text test
// measures.
QRect captionOf(QRadioButton *radio, const QWidget *window)
{
    QStyleOptionButton option;
    option.initFrom(radio);
    return inWindow(radio, window,
                    radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio));
}

// Prints every measurement to standard output whether it passes or not, as the look's name, the
// item and the ratio followed by ":1", so a run shows the margin above each goal.
void report(Look look, const QString &what, double measured)
{
    std::cout << "  " << testsupport::nameOf(look) << "  " << what.toStdString() << "  " << measured
              << ":1\n";
}

} // namespace

// Every test runs once per desktop look given as the parameter. The look must be in force before
// the window is built and must outlive it.
class AppearanceTest : public MainWindowTest, public ::testing::WithParamInterface<Look> {
protected:
    // The look is applied before the base class builds the main window, so the window's palette
    // and style come from it.
    void SetUp() override
    {
        appearance.emplace(GetParam());
        MainWindowTest::SetUp();
    }
    // This reverses SetUp: the window is torn down while the look is still in force, and then the
    // scoped look object is destroyed.
    void TearDown() override
    {
        MainWindowTest::TearDown();
        appearance.reset();
    }

    // The eighteen push buttons whose captions and edges are measured.
    std::vector<QPushButton *> buttons() const
    {
        return {ui->bD1All,    ui->bD1Clear,  ui->bD2All, ui->bD2Clear, ui->bD2Import, ui->bD2Export,
                ui->bD1Import, ui->bD1Export, ui->bMtAll, ui->bMtClear, ui->bMtExport, ui->bMtImport,
                ui->bMtShftD,  ui->bMtShftU,  ui->bMtRot, ui->bMtShftR, ui->bMtShftL,  ui->bMtInvert};
    }

    // Renders the whole window into an image whose pixel coordinates are window coordinates, the
    // frame every Item area uses.
    QImage shot() { return w->grab().toImage(); }

    // Empty until SetUp. It is held in an optional so that SetUp and TearDown bound its lifetime
    // around the window's.
    std::optional<testsupport::ScopedAppearance> appearance;
};

TEST_P(AppearanceTest, EveryTextStandsOutFromWhatIsBehindIt)
{
    // A message is set first so the status label holds text when its area is measured.
    ui->lStatus->setText("Bitmask copied to clipboard.");
    // The line edits and text fields are shrunk by 3 pixels on each side, which leaves their frame
    // out, so only text on the field's background is measured.
    std::vector<Item> texts{
        {"lStatus", inWindow(ui->lStatus, w, ui->lStatus->contentsRect())},
        {"lProgInfo", inWindow(ui->lProgInfo, w, ui->lProgInfo->contentsRect())},
        {"lOutputRG", inWindow(ui->lOutputRG, w, ui->lOutputRG->contentsRect())},
        {"d1Out", inWindow(ui->d1Out, w, ui->d1Out->rect().adjusted(3, 3, -3, -3))},
        {"d2Out", inWindow(ui->d2Out, w, ui->d2Out->rect().adjusted(3, 3, -3, -3))},
        {"mtOUt", inWindow(ui->mtOUt, w, ui->mtOUt->rect().adjusted(3, 3, -3, -3))},
    };
    // Each format radio adds only its caption area here; its indicator is measured by the edge
    // test.
    for (QRadioButton *radio : ui->rgOutput->findChildren<QRadioButton *>())
        texts.push_back({"rgOutput " + radio->text(), captionOf(radio, w)});
    // In the report, buttons are named by their tooltip. Their frame is trimmed by the same 3
    // pixels.
    for (QPushButton *button : buttons())
        texts.push_back({"button " + button->toolTip(),
                         inWindow(button, w, button->rect().adjusted(3, 3, -3, -3))});

    // One picture serves every item, so all of them are measured on the same rendering.
    const QImage image = shot();
    for (const Item &text : texts) {
        const double contrast = testsupport::textContrast(image, text.area);
        report(GetParam(), text.name, contrast);
        EXPECT_GE(contrast, kTextGoal) << text.name.toStdString();
    }
}

// Each LED state is measured on its own picture: first every display cleared by the clear buttons,
// then every display filled by the fill buttons.
TEST_P(AppearanceTest, EveryLedOutlineStandsOutLitAndUnlit)
{
    for (const bool lit : {false, true}) {
        SCOPED_TRACE(lit ? "lit" : "unlit");
        for (QPushButton *fillOrClear : lit ? std::vector{ui->bD1All, ui->bD2All, ui->bMtAll}
                                            : std::vector{ui->bD1Clear, ui->bD2Clear, ui->bMtClear})
            clickButton(fillOrClear);
        const QImage image = shot();
        // The window's background is taken as the commonest colour in the whole picture; the
        // outlines must stand out from it.
        const QColor window = testsupport::commonestColour(image, image.rect());
        // Across each bar, away from its display's middle bar, so that no other shape is in
        // the way; leftwards from the dots.
        const auto weakestOf = [&](const auto &shapes, const auto &centreOf, int middleY) {
            // 21 is the highest a contrast ratio can be, so the first measurement always replaces
            // it.
            double weakest = 21;
            for (std::size_t i = 0; i < shapes.size(); ++i) {
                const QPoint at = centreOf(static_cast<int>(i));
                // A rotation above 1 in magnitude marks a bar lying across. Such a bar is crossed
                // vertically, away from the middle bar; an upright one is crossed leftwards.
                const bool lying = std::abs(shapes[i]->rotation) > 1;
                // For example, a lying bar centred above middleY steps (0, -1), one centred below
                // steps (0, 1), and any upright bar steps (-1, 0).
                const QPoint step = lying ? QPoint(0, at.y() < middleY ? -1 : 1) : QPoint(-1, 0);
                weakest = std::min(weakest, testsupport::outlineContrast(image, at, step, window));
            }
            return weakest;
        };
        // The centre height of shape 6 serves as each digit's dividing line. The weaker of the two
        // digits is kept.
        double weakest = std::min(weakestOf(
                                      ui->d1, [&](int i) { return d1Centre(i); }, d1Centre(6).y()),
                                  weakestOf(
                                      ui->d2, [&](int i) { return d2Centre(i); }, d2Centre(6).y()));
        // All 64 matrix dots, columns and rows 0 to 7, are crossed leftwards from their centres.
        for (int c = 0; c < 8; ++c)
            for (int r = 0; r < 8; ++r)
                weakest = std::min(
                    weakest, testsupport::outlineContrast(image, dotCentre(c, r), {-1, 0}, window));
        report(GetParam(), lit ? "LED outlines, lit" : "LED outlines, unlit", weakest);
        EXPECT_GE(weakest, kEdgeGoal);
    }
}

TEST_P(AppearanceTest, EveryControlEdgeStandsOut)
{
    // Full rectangles are used here, frames included, since the edge itself is what is measured.
    std::vector<Item> controls{
        {"d1Out", inWindow(ui->d1Out, w, ui->d1Out->rect())},
        {"d2Out", inWindow(ui->d2Out, w, ui->d2Out->rect())},
        {"mtOUt", inWindow(ui->mtOUt, w, ui->mtOUt->rect())},
        {"rStatus", inWindow(ui->rStatus, w, ui->rStatus->rect())},
    };
    // For a radio, only its indicator's rectangle counts as the control's edge.
    for (QRadioButton *radio : ui->rgOutput->findChildren<QRadioButton *>())
        controls.push_back({"rgOutput " + radio->text(), indicatorOf(radio, w)});
    for (QPushButton *button : buttons())
        controls.push_back({"button " + button->toolTip(), inWindow(button, w, button->rect())});

    const QImage image = shot();
    for (const Item &control : controls) {
        const double contrast = testsupport::edgeContrast(image, control.area);
        report(GetParam(), control.name + " edge", contrast);
        EXPECT_GE(contrast, kEdgeGoal) << control.name.toStdString();
    }
}

TEST_P(AppearanceTest, FocusedButtonStandsOutFromItsUnfocusedSelf)
{
    // Focus on bMtRot, then on its neighbour bMtShftR, by Tab and by the mouse. On every side
    // of each button, its edge must change by at least 3:1 between the two pictures.
    const auto changeAround = [](const QImage &a, const QImage &b, const QRect &button) {
        double weakest = 21;
        // The middle points of the top, bottom, left and right sides.
        const QPoint middles[] = {{button.center().x(), button.top()},
                                  {button.center().x(), button.bottom()},
                                  {button.left(), button.center().y()},
                                  {button.right(), button.center().y()}};
        for (const QPoint &edge : middles) {
            // This is a unit step from the side toward the centre: the offset is divided by its
            // larger component. For example, an 80 by 24 button at the origin has its centre at
            // (39, 11), so the top middle gives (0, 11) / 11 = (0, 1). The max with 1 avoids
            // dividing by zero for a rectangle of no size.
            const QPoint inward = QPoint(button.center().x() - edge.x(),
                                         button.center().y() - edge.y()) /
                                  std::max(1, std::max(std::abs(button.center().x() - edge.x()),
                                                       std::abs(button.center().y() - edge.y())));
            // Per side, the strongest change over the three outermost pixel rows counts, so a ring
            // drawn a pixel or two inside the edge still counts. The weakest side then decides. A
            // start of 1 means no change.
            double strongest = 1;
            for (int depth = 0; depth < 3; ++depth) {
                const QPoint at = edge + inward * depth;
                strongest = std::max(strongest, testsupport::contrastRatio(a.pixelColor(at),
                                                                           b.pixelColor(at)));
            }
            weakest = std::min(weakest, strongest);
        }
        return weakest;
    };
    // The window must be active for the focus to be set and drawn as focus.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const QRect rot = inWindow(ui->bMtRot, w, ui->bMtRot->rect());
    const QRect right = inWindow(ui->bMtShftR, w, ui->bMtShftR->rect());
    // Tab comes first, then the mouse. Each pass moves the focus from bMtRot to bMtShftR and
    // compares the two pictures.
    for (const bool byMouse : {false, true}) {
        SCOPED_TRACE(byMouse ? "by mouse" : "by Tab");
        if (byMouse) {
            clickButton(ui->bMtRot);
        } else {
            // The test relies on the tab order putting bMtRot right after bMtShftU, and the
            // assertion below checks it.
            ui->bMtShftU->setFocus();
            QTest::keyClick(ui->bMtShftU, Qt::Key_Tab);
        }
        ASSERT_EQ(QApplication::focusWidget(), ui->bMtRot);
        const QImage onRot = shot();
        if (byMouse)
            clickButton(ui->bMtShftR);
        else
            QTest::keyClick(ui->bMtRot, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), ui->bMtShftR);
        const QImage onRight = shot();

        // Both buttons must change visibly, the one losing the focus as well as the one gaining
        // it.
        const double rotChange = changeAround(onRot, onRight, rot);
        const double rightChange = changeAround(onRot, onRight, right);
        report(GetParam(), byMouse ? "focus change by mouse" : "focus change by Tab",
               std::min(rotChange, rightChange));
        EXPECT_GE(rotChange, kEdgeGoal);
        EXPECT_GE(rightChange, kEdgeGoal);
    }
}

TEST_P(AppearanceTest, KeyboardFocusOnAnElementWearsARingThatStandsOut)
{
    // Walking out from the element's centre in each direction, the pixels that the ring changed
    // must change at least 3:1, and where the ring lies on the window, stand out from it 3:1.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // With digit 2 lit and the others dark, the sample holds both lit and unlit elements.
    clickButton(ui->bD2All); // digit 2 lit, the others dark
    const DisplayElements elements(*w);
    // A sample of elements from each of the three displays.
    const DisplayElement focusable[] = {
        {quillet::Display::Seg7, 0},  {quillet::Display::Seg7, 1},
        {quillet::Display::Seg7, 7},  {quillet::Display::Seg14, 6},
        {quillet::Display::Seg14, 10}, {quillet::Display::Seg14, 14},
        {quillet::Display::Matrix, 0},  {quillet::Display::Matrix, 27},
        {quillet::Display::Matrix, 63},
    };
    const QImage unfocused = shot();
    const QColor window = testsupport::commonestColour(unfocused, unfocused.rect());
    double weakest = 21;
    for (const DisplayElement &element : focusable) {
        const std::string name = DisplayElements::displayName(element.display).toStdString() +
                                 ": " + DisplayElements::elementName(element).toStdString();
        SCOPED_TRACE(name);
        ui->displayKeyboard->focusElement(element);
        const QImage focused = shot();
        const QPoint centre = elements.centre(element);
        EXPECT_EQ(focused.pixelColor(centre), unfocused.pixelColor(centre))
            << "the ring lies around the element, not on it";
        // How far out the ring begins in each direction (-1: nowhere).
        std::map<std::pair<int, int>, int> reach;
        // Four directions are walked from the centre until the image edge or a Manhattan distance
        // of 90 pixels.
        for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
            double change = 1;
            double onWindow = 1;
            bool gap = false; // the window's colour seen between the element and the ring
            int first = -1;
            for (QPoint at = centre; unfocused.rect().contains(at) && (at - centre).manhattanLength() < 90;
                 at += step) {
                const QColor before = unfocused.pixelColor(at);
                const QColor after = focused.pixelColor(at);
                // An unchanged pixel matters only for the gap. Seeing the window colour before the
                // first changed pixel shows the ring is separated from the element.
                if (before == after) {
                    gap = gap || (first < 0 && after == window);
                    continue;
                }
                // first keeps the Manhattan distance to the first pixel the ring changed in this
                // direction, and stays -1 if none changed.
                if (first < 0)
                    first = (at - centre).manhattanLength();
                change = std::max(change, testsupport::contrastRatio(before, after));
                // Only pixels that were the window colour before count toward onWindow, since that
                // is where the ring must stand out from the background itself.
                if (before == window)
                    onWindow = std::max(onWindow, testsupport::contrastRatio(after, window));
            }
            EXPECT_GE(change, kEdgeGoal) << "step " << step.x() << "," << step.y();
            EXPECT_GE(onWindow, kEdgeGoal) << "step " << step.x() << "," << step.y();
            EXPECT_TRUE(gap) << "the ring stands apart from the element, step " << step.x() << ","
                             << step.y();
            reach[{step.x(), step.y()}] = first;
            weakest = std::min({weakest, change, onWindow});
        }
        // Every shape is the same seen from either side of its centre: so is its ring. (Across a
        // diagonal the pixel grid stretches a sub-pixel difference several times: upright and
        // lying shapes only.)
        if (std::abs(std::sin(2 * elements.shape(element).rotation)) < 0.01) {
            // Where sin 2θ is near zero the shape is upright or lying, and the ring must begin at
            // the same distance on opposite sides within one pixel. For example, reaches of 7 and
            // 8 pass, while 7 and 9 fail.
            EXPECT_LE(std::abs(reach[{1, 0}] - reach[{-1, 0}]), 1);
            EXPECT_LE(std::abs(reach[{0, 1}] - reach[{0, -1}]), 1);
        }
        // The focus is taken away, and the picture must equal the unfocused one pixel for pixel.
        ui->displayKeyboard->leave();
        EXPECT_EQ(shot(), unfocused) << "the ring goes with the focus";
    }
    report(GetParam(), "display focus ring", weakest);
}

// Each test runs once under the light look and once under the dark one, and its name carries the
// look's name from nameOf.
INSTANTIATE_TEST_SUITE_P(Desktops, AppearanceTest, ::testing::Values(Look::Light, Look::Dark),
                         [](const auto &info) { return testsupport::nameOf(info.param); });
