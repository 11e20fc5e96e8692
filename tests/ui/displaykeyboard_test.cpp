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

// Gives failure messages a readable element: an empty optional reads "no element", otherwise the
// display's name, a colon and the element's name.
std::string describe(const std::optional<DisplayElement> &on)
{
    if (!on)
        return "no element";
    return DisplayElements::displayName(on->display).toStdString() + ": " +
           DisplayElements::elementName(*on).toStdString();
}

} // namespace

// Each test starts on the active main window, so QApplication::focusWidget() names a widget of it
// and key clicks reach that widget rather than nothing.
class DisplayKeyboardTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    // nullopt whenever the displays do not hold the keyboard, which is how the tests see that F6,
    // Escape, Tab or a click let them go.
    std::optional<DisplayElement> on() const { return ui->displayKeyboard->current(); }
    QWidget *focus() const { return QApplication::focusWidget(); }
    // Keys go where Qt would send them: to the widget with the focus.
    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // With no focus widget the window takes the key, so that a press is never dropped.
        QTest::keyClick(focus() ? focus() : w, k, modifiers);
    }
    ElementFocusRing *ring() const { return w->findChild<ElementFocusRing *>(); }
    // Goes through QRectF because QRect::center() rounds down: a ring at x 0 and 10 wide has QRect
    // centre 4, but the QRectF centre 5.0, which toPoint() keeps as 5.
    QPoint ringCentre() const { return QRectF(ring()->geometry()).center().toPoint(); }
    // Checks for null first, since there may be no ring in the window yet.
    bool ringShows() const { return ring() && ring()->isVisible(); }
};

TEST_F(DisplayKeyboardTest, F6VisitsEachDisplayAndReturnsToTheControl)
{
    const DisplayElement d1{quillet::Display::Seg7, 0};
    const DisplayElement d2{quillet::Display::Seg14, 0};
    const DisplayElement mt{quillet::Display::Matrix, 0};
    // Each way lists the displays in the order its key visits them: plain F6 forwards, Shift+F6
    // backwards.
    const struct {
        Qt::KeyboardModifiers modifiers;
        std::vector<DisplayElement> visits;
    } ways[] = {{Qt::NoModifier, {d1, d2, mt}}, {Qt::ShiftModifier, {mt, d2, d1}}};
    for (const auto &way : ways) {
        SCOPED_TRACE(way.modifiers == Qt::NoModifier ? "F6" : "Shift+F6");
        // The same control has the focus at the start of both ways, so the last press must hand
        // the focus back to it.
        ui->bD2Export->setFocus();
        for (const DisplayElement &expected : way.visits) {
            key(Qt::Key_F6, way.modifiers);
            EXPECT_EQ(on(), expected) << describe(on());
            EXPECT_EQ(focus(), w) << "the window holds the focus while a display has it";
            ASSERT_TRUE(ringShows());
            EXPECT_EQ(ringCentre(), DisplayElements(*w).centre(expected))
                << "the ring goes with the focus";
        }
        // One press past the last display leaves them all.
        key(Qt::Key_F6, way.modifiers);
        EXPECT_EQ(on(), std::nullopt);
        EXPECT_EQ(focus(), ui->bD2Export) << "back to the control that had the focus";
        EXPECT_FALSE(ringShows());
    }
}

// F6 comes back to where the keyboard left each display, not to its first element again; an
// element put under the keyboard by other means counts as left there too.
TEST_F(DisplayKeyboardTest, F6ReturnsToTheElementLastLeftInEachDisplay)
{
    using quillet::Display;
    // Trace: F6 to digit 1 on A, Right to B (1), F6 to digit 2, End to its last element (14), F6
    // to the matrix's first dot.
    ui->bD2Export->setFocus();
    key(Qt::Key_F6);
    key(Qt::Key_Right); // digit 1, B
    key(Qt::Key_F6);
    key(Qt::Key_End); // digit 2, DP
    key(Qt::Key_F6);
    ASSERT_EQ(on(), (DisplayElement{Display::Matrix, 0}));
    // Arriving by F6 is not a step within the display; the Down that follows is, and it moves the
    // matrix from dot 0 to dot 8.
    EXPECT_FALSE(ui->displayKeyboard->steppedHere()) << "came from digit 2";
    key(Qt::Key_Down);
    EXPECT_TRUE(ui->displayKeyboard->steppedHere());
    key(Qt::Key_Escape);

    // Where each display was left above, in the order F6 visits them from a control.
    const DisplayElement left[] = {{Display::Seg7, 1}, {Display::Seg14, 14}, {Display::Matrix, 8}};
    for (const DisplayElement &expected : left) {
        key(Qt::Key_F6);
        EXPECT_EQ(on(), expected) << describe(on());
        EXPECT_FALSE(ui->displayKeyboard->steppedHere());
        ASSERT_TRUE(ringShows());
        EXPECT_EQ(ringCentre(), DisplayElements(*w).centre(expected));
    }
    key(Qt::Key_Escape);
    // focusElement sets the element without the keyboard moving there; it is then left by Escape,
    // so two Shift+F6 presses (matrix, then digit 2) must land on element 3.
    ui->displayKeyboard->focusElement({Display::Seg14, 3});
    key(Qt::Key_Escape);
    key(Qt::Key_F6, Qt::ShiftModifier);
    key(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(on(), (DisplayElement{Display::Seg14, 3}));
}

// Element indices: A to G are 0 to 6 and DP is 7 on a digit, and a matrix dot is row * 8 + column,
// so Right then Down from 0 gives 1 then 9, and End then Left gives 63 then 62.
TEST_F(DisplayKeyboardTest, ArrowsHomeAndEndMoveWithinTheDisplay)
{
    using K = Qt::Key;
    const struct {
        quillet::Display display;
        std::vector<K> keys;
        int expected; // element index
    } cases[] = {
        {quillet::Display::Seg7, {K::Key_Down}, 6},                      // A to G
        {quillet::Display::Seg7, {K::Key_Down, K::Key_Down}, 3},         // to D
        {quillet::Display::Seg7, {K::Key_Down, K::Key_Down, K::Key_Right}, 7}, // to DP
        {quillet::Display::Seg7, {K::Key_Right, K::Key_Down}, 2},        // B, C
        {quillet::Display::Seg7, {K::Key_Left}, 5},                      // F
        {quillet::Display::Seg7, {K::Key_Up}, 0},                        // nothing above A
        {quillet::Display::Seg7, {K::Key_Down, K::Key_Down, K::Key_Up}, 6}, // D back to G
        {quillet::Display::Seg7, {K::Key_End}, 7},
        {quillet::Display::Seg7, {K::Key_End, K::Key_Home}, 0},
        {quillet::Display::Seg14, {K::Key_Down}, 9},                      // A to J
        {quillet::Display::Seg14, {K::Key_Down, K::Key_Right}, 10},       // K
        {quillet::Display::Seg14, {K::Key_End}, 14},
        {quillet::Display::Matrix, {K::Key_Right, K::Key_Down}, 9},        // row 2, column 2
        {quillet::Display::Matrix, {K::Key_Left, K::Key_Up}, 0},           // the corner stays
        {quillet::Display::Matrix, {K::Key_Down, K::Key_Down, K::Key_Up}, 8}, // row 2
        {quillet::Display::Matrix, {K::Key_End, K::Key_Left}, 62},
    };
    for (const auto &c : cases) {
        // A control takes the focus before each case, so it starts afresh on element 0 of its
        // display whatever the case before it left.
        ui->bD1All->setFocus();
        ui->displayKeyboard->focusElement({c.display, 0});
        for (const K k : c.keys)
            key(k);
        EXPECT_EQ(on(), (DisplayElement{c.display, c.expected})) << describe(on());
    }
}

TEST_F(DisplayKeyboardTest, SpaceTogglesTheElementAsAClickDoes)
{
    key(Qt::Key_F6); // digit 1, segment A
    // Set to text the toggle must clear, so the test can see the status being reset.
    ui->lStatus->setText("kept");
    const std::size_t steps = ui->history.undoSteps();
    key(Qt::Key_Space);
    EXPECT_EQ(ui->d1bm, quillet::test::litSegments<quillet::D1Bits>({0}));
    EXPECT_EQ(ui->lStatus->text(), "");
    // Segment A is bit 0 of the digit's mask, shown as the field's binary form.
    EXPECT_EQ(ui->d1Out->text(), "0b00000001");
    EXPECT_EQ(ui->history.undoSteps(), steps + 1);
    EXPECT_EQ(pixelAt(d1Centre(0)), kLitColour);

    // Down moves from A to G (6), so the next toggles act on G.
    key(Qt::Key_Down);
    key(Qt::Key_Space, Qt::ShiftModifier); // Shift means nothing on a digit
    EXPECT_EQ(ui->d1bm, quillet::test::litSegments<quillet::D1Bits>({0, 6}));
    key(Qt::Key_Space);
    EXPECT_EQ(ui->d1bm, quillet::test::litSegments<quillet::D1Bits>({0}));

    // A held key repeats: only its first press toggles.
    QTest::keyEvent(QTest::Press, w, Qt::Key_Space, Qt::NoModifier);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ", true);
        QApplication::sendEvent(w, &repeat);
    }
    QTest::keyEvent(QTest::Release, w, Qt::Key_Space, Qt::NoModifier);
    EXPECT_EQ(ui->d1bm, quillet::test::litSegments<quillet::D1Bits>({0, 6}));
}

TEST_F(DisplayKeyboardTest, ShiftAndCtrlSpaceSetTheRowOrColumnAsShiftAndCtrlClickDo)
{
    const struct {
        Qt::KeyboardModifiers modifiers;
        const char *what;
    } cases[] = {{Qt::ShiftModifier, "row"},
                 {Qt::ControlModifier, "column"},
                 {Qt::ShiftModifier | Qt::ControlModifier, "row wins"}};
    // The keyboard reaches the same dot as index 3 * 8 + 2 = 26.
    const int column = 2, row = 3;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A cleared matrix before each way, so both results come from that one action alone.
        clickButton(ui->bMtClear);
        click(dotCentre(column, row), c.modifiers);
        const quillet::MatrixBits byClick = ui->mtbm;
        // A blank result would let both ways match without setting anything.
        ASSERT_NE(byClick, quillet::MatrixBits{});

        clickButton(ui->bMtClear);
        ui->displayKeyboard->focusElement({quillet::Display::Matrix, row * 8 + column});
        key(Qt::Key_Space, c.modifiers);
        EXPECT_EQ(ui->mtbm, byClick);
    }
}

TEST_F(DisplayKeyboardTest, EscapeAndTabLeaveTheDisplays)
{
    ui->d2Out->setFocus();
    // The first F6 goes to digit 1, the second to digit 2.
    key(Qt::Key_F6);
    key(Qt::Key_F6);
    ASSERT_EQ(on(), (DisplayElement{quillet::Display::Seg14, 0}));
    key(Qt::Key_Escape);
    EXPECT_EQ(on(), std::nullopt);
    EXPECT_EQ(focus(), ui->d2Out);
    EXPECT_FALSE(ringShows());
    EXPECT_EQ(ui->d2bm, quillet::D2Bits{}) << "Escape edits nothing";

    // Tab moves on to the Tab stops, and the displays let go.
    key(Qt::Key_F6);
    key(Qt::Key_Tab);
    EXPECT_EQ(on(), std::nullopt);
    EXPECT_NE(focus(), w);
    EXPECT_TRUE(focus()->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(ringShows());

    // So does a click on a control.
    key(Qt::Key_F6);
    clickButton(ui->bMtInvert);
    EXPECT_EQ(on(), std::nullopt);
    EXPECT_FALSE(ringShows());
}

TEST_F(DisplayKeyboardTest, WithoutAControlBeforeEscapeGoesToTheFirstTabStop)
{
    // The window itself has the focus, so no control was left behind for Escape to return to.
    w->setFocus();
    ui->displayKeyboard->focusElement({quillet::Display::Matrix, 5});
    key(Qt::Key_Escape);
    EXPECT_EQ(focus(), ui->bD1All);
}

TEST_F(DisplayKeyboardTest, KeysOutsideTheDisplaysAreLeftToTheControls)
{
    ui->d1Out->setFocus();
    ui->d1Out->setText("0x1");
    ui->d1Out->setCursorPosition(3);
    key(Qt::Key_Home);
    EXPECT_EQ(ui->d1Out->cursorPosition(), 0) << "Home is the field's";
    key(Qt::Key_Space);
    EXPECT_EQ(ui->d1Out->text(), " 0x1") << "Space is typed";
    EXPECT_EQ(ui->d1bm, quillet::D1Bits{});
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
    // The ring lets mouse events through, so a click under it reaches the segment.
    EXPECT_TRUE(ring()->testAttribute(Qt::WA_TransparentForMouseEvents));
    // A click through the ring still reaches the segment.
    click(d1Centre(6));
    EXPECT_EQ(ui->d1bm[6], quillet::kLit);
}

TEST_F(DisplayKeyboardTest, F1OpensTheAboutWindowFromAnywhere)
{
    // F1 is tried from a button, a text field, and the window while a display element holds the
    // keyboard.
    for (QWidget *from : {static_cast<QWidget *>(ui->bMtRot), static_cast<QWidget *>(ui->d1Out),
                          static_cast<QWidget *>(w)}) {
        if (from == w)
            ui->displayKeyboard->focusElement({quillet::Display::Seg14, 3});
        else
            from->setFocus();
        // Dropped first, so a non-null pointer afterwards shows that this press made the window.
        ui->oPopoverReference.reset();
        key(Qt::Key_F1);
        ASSERT_NE(ui->oPopoverReference, nullptr);
        EXPECT_TRUE(ui->oPopoverReference->isVisible());
        // Escape goes to the About window itself, which closes it.
        QTest::keyClick(ui->oPopoverReference.get(), Qt::Key_Escape);
        EXPECT_FALSE(ui->oPopoverReference->isVisible());
    }
}
