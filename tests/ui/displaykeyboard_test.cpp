// Editing the displays from the keyboard: F6 in and out, the arrows, Home and End, Space,
// Shift+Space and Ctrl+Space, Escape; and F1 for the About window.
#include "tests/support/mainwindowfixture.h"
#include "tests/support/testdisplays.h"

#include "app/wabout.h"
#include "ui/displaykeyboard.h"
#include "ui/elementfocusring.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

namespace {

std::string describe(const std::optional<DisplayElement> &on)
{
    if (!on)
        return "no element";
    return DisplayElements::displayName(on->display).toStdString() + ": " +
           DisplayElements::elementName(*on).toStdString();
}

} // namespace

class DisplayKeyboardTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    std::optional<DisplayElement> on() const { return w->displayKeyboard->current(); }
    QWidget *focus() const { return QApplication::focusWidget(); }
    // Keys go where Qt would send them: to the widget with the focus.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(focus() ? focus() : w, k, modifiers);
    }
    ElementFocusRing *ring() const { return w->findChild<ElementFocusRing *>(); }
    QPoint ringCentre() const { return QRectF(ring()->geometry()).center().toPoint(); }
    bool ringShows() const { return ring() && ring()->isVisible(); }
};

TEST_F(DisplayKeyboardTest, F6VisitsEachDisplayAndReturnsToTheControl)
{
    const DisplayElement d1{DisplayElements::kDigit1, 0};
    const DisplayElement d2{DisplayElements::kDigit2, 0};
    const DisplayElement mt{DisplayElements::kMatrix, 0};
    const struct {
        Qt::KeyboardModifiers modifiers;
        std::vector<DisplayElement> visits;
    } ways[] = {{Qt::NoModifier, {d1, d2, mt}}, {Qt::ShiftModifier, {mt, d2, d1}}};
    for (const auto &way : ways) {
        SCOPED_TRACE(way.modifiers == Qt::NoModifier ? "F6" : "Shift+F6");
        w->bD2Export->setFocus();
        for (const DisplayElement &expected : way.visits) {
            key(Qt::Key_F6, way.modifiers);
            EXPECT_EQ(on(), expected) << describe(on());
            EXPECT_EQ(focus(), w) << "the window holds the focus while a display has it";
            ASSERT_TRUE(ringShows());
            EXPECT_EQ(ringCentre(), DisplayElements(*w).centre(expected))
                << "the ring goes with the focus";
        }
        key(Qt::Key_F6, way.modifiers);
        EXPECT_EQ(on(), std::nullopt);
        EXPECT_EQ(focus(), w->bD2Export) << "back to the control that had the focus";
        EXPECT_FALSE(ringShows());
    }
}

TEST_F(DisplayKeyboardTest, ArrowsHomeAndEndMoveWithinTheDisplay)
{
    using K = Qt::Key;
    const struct {
        int display;
        std::vector<K> keys;
        int expected; // element index
    } cases[] = {
        {DisplayElements::kDigit1, {K::Key_Down}, 6},                      // A to G
        {DisplayElements::kDigit1, {K::Key_Down, K::Key_Down}, 3},         // to D
        {DisplayElements::kDigit1, {K::Key_Down, K::Key_Down, K::Key_Right}, 7}, // to DP
        {DisplayElements::kDigit1, {K::Key_Right, K::Key_Down}, 2},        // B, C
        {DisplayElements::kDigit1, {K::Key_Left}, 5},                      // F
        {DisplayElements::kDigit1, {K::Key_Up}, 0},                        // nothing above A
        {DisplayElements::kDigit1, {K::Key_Down, K::Key_Down, K::Key_Up}, 6}, // D back to G
        {DisplayElements::kDigit1, {K::Key_End}, 7},
        {DisplayElements::kDigit1, {K::Key_End, K::Key_Home}, 0},
        {DisplayElements::kDigit2, {K::Key_Down}, 9},                      // A to J
        {DisplayElements::kDigit2, {K::Key_Down, K::Key_Right}, 10},       // K
        {DisplayElements::kDigit2, {K::Key_End}, 14},
        {DisplayElements::kMatrix, {K::Key_Right, K::Key_Down}, 9},        // row 2, column 2
        {DisplayElements::kMatrix, {K::Key_Left, K::Key_Up}, 0},           // the corner stays
        {DisplayElements::kMatrix, {K::Key_Down, K::Key_Down, K::Key_Up}, 8}, // row 2
        {DisplayElements::kMatrix, {K::Key_End, K::Key_Left}, 62},
    };
    for (const auto &c : cases) {
        w->bD1All->setFocus();
        w->displayKeyboard->focusElement({c.display, 0});
        for (const K k : c.keys)
            key(k);
        EXPECT_EQ(on(), (DisplayElement{c.display, c.expected})) << describe(on());
    }
}

TEST_F(DisplayKeyboardTest, SpaceTogglesTheElementAsAClickDoes)
{
    key(Qt::Key_F6); // digit 1, segment A
    w->lStatus->setText("kept");
    const std::size_t steps = w->history.undoSteps();
    key(Qt::Key_Space);
    EXPECT_EQ(w->d1bm, quillet::test::litSegments<quillet::D1Bits>({0}));
    EXPECT_EQ(w->lStatus->text(), "");
    EXPECT_EQ(w->d1Out->text(), "0b00000001");
    EXPECT_EQ(w->history.undoSteps(), steps + 1);
    EXPECT_EQ(pixelAt(d1Centre(0)), kLitColour);

    key(Qt::Key_Down);
    key(Qt::Key_Space, Qt::ShiftModifier); // Shift means nothing on a digit
    EXPECT_EQ(w->d1bm, quillet::test::litSegments<quillet::D1Bits>({0, 6}));
    key(Qt::Key_Space);
    EXPECT_EQ(w->d1bm, quillet::test::litSegments<quillet::D1Bits>({0}));

    // A held key repeats: only its first press toggles.
    QTest::keyEvent(QTest::Press, w, Qt::Key_Space, Qt::NoModifier);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
        QApplication::sendEvent(w, &repeat);
    }
    QTest::keyEvent(QTest::Release, w, Qt::Key_Space, Qt::NoModifier);
    EXPECT_EQ(w->d1bm, quillet::test::litSegments<quillet::D1Bits>({0, 6}));
}

TEST_F(DisplayKeyboardTest, ShiftAndCtrlSpaceSetTheRowOrColumnAsShiftAndCtrlClickDo)
{
    const struct {
        Qt::KeyboardModifiers modifiers;
        const char *what;
    } cases[] = {{Qt::ShiftModifier, "row"},
                 {Qt::ControlModifier, "column"},
                 {Qt::ShiftModifier | Qt::ControlModifier, "row wins"}};
    const int column = 2, row = 3;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        clickButton(w->bMtClear);
        click(dotCentre(column, row), c.modifiers);
        const quillet::MatrixBits byClick = w->mtbm;
        ASSERT_NE(byClick, quillet::MatrixBits{});

        clickButton(w->bMtClear);
        w->displayKeyboard->focusElement({DisplayElements::kMatrix, row * 8 + column});
        key(Qt::Key_Space, c.modifiers);
        EXPECT_EQ(w->mtbm, byClick);
    }
}

TEST_F(DisplayKeyboardTest, EscapeAndTabLeaveTheDisplays)
{
    w->d2Out->setFocus();
    key(Qt::Key_F6);
    key(Qt::Key_F6);
    ASSERT_EQ(on(), (DisplayElement{DisplayElements::kDigit2, 0}));
    key(Qt::Key_Escape);
    EXPECT_EQ(on(), std::nullopt);
    EXPECT_EQ(focus(), w->d2Out);
    EXPECT_FALSE(ringShows());
    EXPECT_EQ(w->d2bm, quillet::D2Bits{}) << "Escape edits nothing";

    // Tab moves on to the Tab stops, and the displays let go.
    key(Qt::Key_F6);
    key(Qt::Key_Tab);
    EXPECT_EQ(on(), std::nullopt);
    EXPECT_NE(focus(), w);
    EXPECT_TRUE(focus()->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(ringShows());

    // So does a click on a control.
    key(Qt::Key_F6);
    clickButton(w->bMtInvert);
    EXPECT_EQ(on(), std::nullopt);
    EXPECT_FALSE(ringShows());
}

TEST_F(DisplayKeyboardTest, WithoutAControlBeforeEscapeGoesToTheFirstTabStop)
{
    w->setFocus();
    w->displayKeyboard->focusElement({DisplayElements::kMatrix, 5});
    key(Qt::Key_Escape);
    EXPECT_EQ(focus(), w->bD1All);
}

TEST_F(DisplayKeyboardTest, KeysOutsideTheDisplaysAreLeftToTheControls)
{
    w->d1Out->setFocus();
    w->d1Out->setText("0x1");
    w->d1Out->setCursorPosition(3);
    key(Qt::Key_Home);
    EXPECT_EQ(w->d1Out->cursorPosition(), 0) << "Home is the field's";
    key(Qt::Key_Space);
    EXPECT_EQ(w->d1Out->text(), " 0x1") << "Space is typed";
    EXPECT_EQ(w->d1bm, quillet::D1Bits{});
}

TEST_F(DisplayKeyboardTest, RingSurroundsTheElementAndFollowsIt)
{
    key(Qt::Key_F6);
    ASSERT_TRUE(ringShows());
    EXPECT_EQ(ringCentre(), d1Centre(0));
    EXPECT_FALSE(ring()->geometry().contains(d1Centre(6)));
    key(Qt::Key_Down);
    EXPECT_EQ(ringCentre(), d1Centre(6));
    EXPECT_FALSE(ring()->geometry().contains(d1Centre(0)));
    EXPECT_TRUE(ring()->testAttribute(Qt::WA_TransparentForMouseEvents));
    // A click through the ring still reaches the segment.
    click(d1Centre(6));
    EXPECT_EQ(w->d1bm[6], quillet::kLit);
}

TEST_F(DisplayKeyboardTest, F1OpensTheAboutWindowFromAnywhere)
{
    for (QWidget *from : {static_cast<QWidget *>(w->bMtRot), static_cast<QWidget *>(w->d1Out),
                          static_cast<QWidget *>(w)}) {
        if (from == w)
            w->displayKeyboard->focusElement({DisplayElements::kDigit2, 3});
        else
            from->setFocus();
        w->oPopoverReference.reset();
        key(Qt::Key_F1);
        ASSERT_NE(w->oPopoverReference, nullptr);
        EXPECT_TRUE(w->oPopoverReference->isVisible());
        QTest::keyClick(w->oPopoverReference.get(), Qt::Key_Escape);
        EXPECT_FALSE(w->oPopoverReference->isVisible());
    }
}
