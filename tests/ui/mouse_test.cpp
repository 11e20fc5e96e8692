// Clicking segments and dots, with and without Shift and Ctrl.
#include "tests/support/mainwindowfixture.h"

#include "app/wabout.h"
#include "ui/radiogroup.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <functional>

namespace {
using Rows = std::array<int, 8>;

// Packs mtbm into eight row values with column 0 as bit 7, counting only elements equal to 1. For
// row 5 with columns 3, 6 and 7 lit: 16 + 2 + 1 = 19, the 0b00010011 used below.
Rows rowValues(const WindowParts &w)
{
    Rows rows{};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if (w.mtbm[c][r] == 1)
                rows[r] += 1 << (7 - c);
    return rows;
}

// Counts elements equal to 1 across d1bm, d2bm and every column of mtbm; other values, such as 5,
// are not counted.
int litCount(const WindowParts &w)
{
    int n = 0;
    for (auto e : w.d1bm)
        n += e == 1;
    for (auto e : w.d2bm)
        n += e == 1;
    for (const auto &column : w.mtbm)
        for (auto e : column)
            n += e == 1;
    return n;
}
} // namespace

TEST_F(MainWindowTest, EveryShapeCentreTogglesExactlyItsOwnElement)
{
    struct Target {
        QPoint at;
        const quillet::Element *element;
    };
    std::vector<Target> targets;
    for (int i = 0; i < 8; ++i)
        targets.push_back({d1Centre(i), &ui->d1bm[i]});
    for (int i = 0; i < 15; ++i)
        targets.push_back({d2Centre(i), &ui->d2bm[i]});
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 8; ++r)
            targets.push_back({dotCentre(c, r), &ui->mtbm[c][r]});
    // 8 segments of the first digit, 15 of the second and 64 dots make 87 targets.
    ASSERT_EQ(targets.size(), 87u);

    // Each centre is clicked twice: the first must light its own element and leave it the only lit
    // one, the second must darken it again, so the next target starts from an empty board.
    for (const Target &t : targets) {
        click(t.at);
        ASSERT_EQ(*t.element, 1) << t.at.x() << "," << t.at.y();
        ASSERT_EQ(litCount(*ui), 1) << t.at.x() << "," << t.at.y();
        click(t.at);
        ASSERT_EQ(*t.element, 0);
    }
}

TEST_F(MainWindowTest, ClickOnTopBarShowsTheMaskAtOnceAndPaintsIt)
{
    // One click both rewrites the field and repaints the segment, as read back from the window's
    // pixels.
    click(d1Centre(0));
    EXPECT_EQ(ui->d1Out->text(), "0b00000001");
    EXPECT_EQ(pixelAt(d1Centre(0)), kLitColour);
    EXPECT_EQ(pixelAt(d1Centre(6)), kUnlitLight);
    click(d1Centre(0));
    EXPECT_EQ(ui->d1Out->text(), "0b00000000");
    EXPECT_EQ(pixelAt(d1Centre(0)), kUnlitLight);
}

TEST_F(MainWindowTest, ClickInAGapChangesNothingButClearsStatusAndRewritesFields)
{
    ui->d1Out->setText("typed");
    ui->d2Out->setText("typed");
    ui->mtOUt->setPlainText("typed");
    // The five points lie between or outside the shapes; each click must leave nothing lit and
    // empty the status line.
    const QPoint gaps[] = {{110, 110}, {315, 100}, {567, 67}, {700, 20}, {250, 380}};
    for (QPoint gap : gaps) {
        ui->lStatus->setText("message");
        click(gap);
        EXPECT_EQ(litCount(*ui), 0) << gap.x() << "," << gap.y();
        EXPECT_EQ(ui->lStatus->text(), "");
    }
    // After the clicks, the three fields hold the empty board's masks in binary, replacing the
    // typed text.
    EXPECT_EQ(ui->d1Out->text(), "0b00000000");
    EXPECT_EQ(ui->d2Out->text(), "0b0000000000000000");
    EXPECT_EQ(ui->mtOUt->toPlainText(), "0b00000000, 0b00000000, 0b00000000, 0b00000000, "
                                       "0b00000000, 0b00000000, 0b00000000, 0b00000000");
}

TEST_F(MainWindowTest, ShiftSetsTheRowAndCtrlTheColumn)
{
    struct Case {
        const char *what;
        Rows before;
        QPoint dot;
        Qt::KeyboardModifiers modifiers;
        Rows after;
    };
    // Worked cases: row 5 = 0b00010011 has column 3 lit, so Shift darkens the row; row 7 = 32 has
    // column 2 lit, so Ctrl darkens column 2 everywhere, 255 - 32 = 223 in rows 0 and 1.
    const Case cases[] = {
        {"shift on a lit dot darkens its row", {0, 0, 0, 0, 0, 0b00010011, 0, 0}, {3, 5},
         Qt::ShiftModifier, {0, 0, 0, 0, 0, 0, 0, 0}},
        {"shift on a dark dot lights its row", {0, 0, 0, 0, 0, 0b00000001, 0, 0}, {3, 5},
         Qt::ShiftModifier, {0, 0, 0, 0, 0, 255, 0, 0}},
        {"ctrl on a dark dot lights its column", {0, 0, 0, 0, 0, 0, 0, 0}, {2, 4},
         Qt::ControlModifier, {32, 32, 32, 32, 32, 32, 32, 32}},
        {"ctrl on a lit dot darkens its column", {255, 255, 0, 0, 0, 0, 0, 32}, {2, 7},
         Qt::ControlModifier, {223, 223, 0, 0, 0, 0, 0, 0}},
        {"shift and ctrl: the row wins", {0, 0, 0, 0, 0, 0, 0, 0}, {0, 1},
         Qt::ShiftModifier | Qt::ControlModifier, {0, 255, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        // The rows are written as decimal text and imported through ImportMT, which must accept
        // them, so each case starts from its own board.
        ui->mtOUt->setPlainText(QString("%1, %2, %3, %4, %5, %6, %7, %8")
                                   .arg(c.before[0]).arg(c.before[1]).arg(c.before[2])
                                   .arg(c.before[3]).arg(c.before[4]).arg(c.before[5])
                                   .arg(c.before[6]).arg(c.before[7]));
        ASSERT_TRUE(w->ImportMT(ui->mtOUt->toPlainText()));
        click(dotCentre(c.dot.x(), c.dot.y()), c.modifiers);
        EXPECT_EQ(rowValues(*ui), c.after) << c.what;
    }
}

TEST_F(MainWindowTest, ModifiersDoNothingSpecialOnTheDigits)
{
    // Shift on the first digit and Ctrl on the second each toggle just the clicked segment.
    click(d1Centre(3), Qt::ShiftModifier);
    click(d2Centre(9), Qt::ControlModifier);
    EXPECT_EQ(litCount(*ui), 2);
    EXPECT_EQ(ui->d1bm[3], 1);
    EXPECT_EQ(ui->d2bm[9], 1);
}

TEST_F(MainWindowTest, ToggleLightsAnyValueOtherThanOne)
{
    // A value other than 0 or 1 is set directly; the click turns it into 1, not 0.
    ui->d1bm[0] = 5;
    click(d1Centre(0));
    EXPECT_EQ(ui->d1bm[0], 1);
}

TEST_F(MainWindowTest, EachPressOnTheVersionLabelOpensAFreshAboutWindow)
{
    QTest::mouseClick(ui->lProgInfo, Qt::LeftButton);
    ASSERT_TRUE(ui->oPopoverReference);
    QPointer<wAbout> first = ui->oPopoverReference.get();
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(ui->lStatus->text(), "WELCOME!  Click on LED segments to toggle on or off.");

    first->close();
    QTest::mouseClick(ui->lProgInfo, Qt::LeftButton);
    // The QPointer turns null once the first window is deleted, so a second press built a new one.
    EXPECT_TRUE(first.isNull()); // replaced, not reused
    ASSERT_TRUE(ui->oPopoverReference);
    EXPECT_TRUE(ui->oPopoverReference->isVisible());
    ui->oPopoverReference->close();
}

TEST_F(MainWindowTest, PointerOverTheVersionLabelShowsTheHandOnTheWholeWindow)
{
    // Enter and Leave sent straight to the label must change the cursor of the whole window, not
    // just of the label.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(ui->lProgInfo, &enter);
    EXPECT_EQ(w->cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(ui->lProgInfo, &leave);
    EXPECT_EQ(w->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(MainWindowTest, PressThatClosesTheAboutWindowAlsoDoesWhatItWouldHaveDone)
{
    // The popover takes every press while it is open; the one that closes it must still reach
    // what lies under the pointer. Presses go through the window system, as a user's do: a
    // quick click, released before the program looks again, or a press held a while.
    const auto clickAt = [this](QWidget *target, QPoint at, bool quick) {
        // A quick click goes down and up before events are processed; a held press lets the
        // program handle the press before the release arrives.
        const QPoint inWindow = target->mapTo(w, at);
        if (quick) {
            QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, inWindow);
        } else {
            QTest::mousePress(w->windowHandle(), Qt::LeftButton, {}, inWindow);
            QCoreApplication::processEvents();
            QTest::mouseRelease(w->windowHandle(), Qt::LeftButton, {}, inWindow);
        }
        QCoreApplication::processEvents();
    };
    QPointer<wAbout> first;
    // All 15 segments lit, the state the second digit's fill button must produce.
    const quillet::D2Bits allLit{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    const struct {
        const char *name;
        QWidget *target;
        QPoint at;
        std::function<bool()> done;
    } cases[] = {
        {"a segment toggles", w, d1Centre(0), [this] { return ui->d1bm[0] == 1; }},
        {"a dot toggles", w, dotCentre(2, 3), [this] { return ui->mtbm[2][3] == 1; }},
        {"a button presses", ui->bD2All, {10, 15}, [&] { return ui->d2bm == allLit; }},
        {"the version label opens a fresh About window", ui->lProgInfo, {150, 10},
         [this, &first] {
             return first.isNull() && ui->oPopoverReference && ui->oPopoverReference->isVisible();
         }},
    };
    // Both press styles run every case; before each, the three clear buttons empty every element
    // and a quick click on the label opens the About window, which must be the active popup.
    for (const bool quick : {true, false}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (quick ? ", quick click" : ", held press"));
            for (QWidget *clear : {ui->bD1Clear, ui->bD2Clear, ui->bMtClear})
                clickButton(clear);
            clickAt(ui->lProgInfo, {150, 10}, true);
            ASSERT_TRUE(ui->oPopoverReference);
            first = ui->oPopoverReference.get();
            ASSERT_EQ(QApplication::activePopupWidget(), first.data());

            clickAt(c.target, c.at, quick);
            EXPECT_TRUE(c.done());
            // The first window must be gone or hidden whether or not the press opened another.
            EXPECT_TRUE(first.isNull() || !first->isVisible()) << "the first one stayed open";
            if (ui->oPopoverReference)
                ui->oPopoverReference->close();
        }
    }
}

TEST_F(MainWindowTest, PressOnTheAboutWindowItselfClosesItAndGoesNoFurther)
{
    const QPoint onLabel = ui->lProgInfo->mapTo(w, QPoint(150, 10));
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, onLabel);
    ASSERT_TRUE(ui->oPopoverReference);
    wAbout &about = *ui->oPopoverReference;
    ASSERT_TRUE(about.isVisible());
    // A blank spot of the popover that lies over a dot of the matrix.
    const QPoint overDot = about.mapFromGlobal(w->mapToGlobal(dotCentre(5, 7)));
    ASSERT_TRUE(about.rect().contains(overDot));
    // With no child there, the press lands on the popover itself rather than on one of its labels.
    ASSERT_EQ(about.childAt(overDot), nullptr);

    QTest::mouseClick(about.windowHandle(), Qt::LeftButton, {}, overDot);
    QCoreApplication::processEvents();
    EXPECT_FALSE(about.isVisible());
    // The dot under the press must stay dark: the press only closes the window.
    EXPECT_EQ(ui->mtbm, quillet::MatrixBits{});
}
