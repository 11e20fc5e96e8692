// What assistive technology learns of the editor window through Qt's accessibility interfaces,
// headless: the displays as groups of check boxes, the controls' names, the status bar, the
// version label's press, and the events that tell a screen reader what changed.
#include "tests/support/listeningclient.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/testdisplays.h"

#include "app/shape.h"
#include "app/wabout.h"
#include "core/maskformat.h"
#include "ui/accessiblemainwindow.h"
#include "ui/accessiblenews.h"
#include "ui/displayelements.h"
#include "ui/displaykeyboard.h"
#include "ui/radiogroup.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTextEdit>

#include <vector>

namespace {

// Group names by display index, in the order the window interface lists its first three children:
// digit 1, digit 2, the matrix.
const QString kGroupNames[] = {"Digit 1, seven segments and point",
                               "Digit 2, fourteen segments and point", "Matrix, 8 by 8"};
// Children per group: seven segments plus a point, fourteen plus a point, and 8 × 8 dots, giving 8
// + 15 + 64 = 87.
const int kGroupSizes[] = {8, 15, 64};

} // namespace

class AccessibilityTest : public MainWindowTest {
protected:
    // group(d) is the window's d-th child and element(d, i) is that group's i-th; a null at either
    // level would crash the test before an ASSERT could catch it.
    QAccessibleInterface *windowInterface() const
    {
        return QAccessible::queryAccessibleInterface(w);
    }
    QAccessibleInterface *group(int display) const { return windowInterface()->child(display); }
    QAccessibleInterface *element(int display, int index) const
    {
        return group(display)->child(index);
    }
    QAccessibleInterface *of(QObject *object) const
    {
        return QAccessible::queryAccessibleInterface(object);
    }
    // Accessible rects and childAt work in screen coordinates, while the centre tables are in
    // window coordinates, so every point is mapped first.
    QPoint global(QPoint inWindow) const { return w->mapToGlobal(inWindow); }
    QPoint centreOf(int display, int index) const
    {
        if (display == 0)
            return d1Centre(index);
        if (display == 1)
            return d2Centre(index);
        // Matrix elements are numbered row by row: index 10 is column 2, row 1 counting from zero,
        // which the names test reads as row 2, column 3.
        return dotCentre(index % 8, index / 8);
    }
};

TEST_F(AccessibilityTest, EachDisplayIsAGroupOfCheckBoxesWhereItsShapesAre)
{
    QAccessibleInterface *window = windowInterface();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->role(), QAccessible::Window);
    int checkBoxes = 0;
    for (int display = 0; display < 3; ++display) {
        SCOPED_TRACE(kGroupNames[display].toStdString());
        QAccessibleInterface *shown = group(display);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->role(), QAccessible::Grouping);
        EXPECT_EQ(shown->text(QAccessible::Name), kGroupNames[display]);
        EXPECT_EQ(shown->parent(), window);
        EXPECT_EQ(window->indexOfChild(shown), display);
        ASSERT_EQ(shown->childCount(), kGroupSizes[display]);
        QSet<QString> names;
        for (int i = 0; i < shown->childCount(); ++i) {
            QAccessibleInterface *lamp = shown->child(i);
            ASSERT_NE(lamp, nullptr);
            EXPECT_EQ(lamp->role(), QAccessible::CheckBox);
            EXPECT_EQ(lamp->parent(), shown);
            EXPECT_EQ(shown->indexOfChild(lamp), i);
            // Asking twice must return the very same pointer, so a client that keeps an element's
            // interface keeps a valid one.
            EXPECT_EQ(shown->child(i), lamp) << "one interface per element, kept";
            EXPECT_TRUE(lamp->state().checkable);
            EXPECT_TRUE(lamp->state().focusable);
            // The fixture opens over an empty preferences folder, so nothing starts lit.
            EXPECT_FALSE(lamp->state().checked);
            EXPECT_FALSE(lamp->text(QAccessible::Name).isEmpty());
            EXPECT_FALSE(lamp->text(QAccessible::Description).isEmpty());
            names.insert(lamp->text(QAccessible::Name));
            // Its extents hold its shape's centre, lie in its display, and a hit there finds it.
            const QPoint centre = global(centreOf(display, i));
            EXPECT_TRUE(lamp->rect().contains(centre)) << lamp->text(QAccessible::Name).toStdString();
            EXPECT_TRUE(shown->rect().intersects(lamp->rect()));
            // Hit testing goes one level at a time: the group finds the element, and the window
            // finds only the group.
            EXPECT_EQ(shown->childAt(centre.x(), centre.y()), lamp);
            EXPECT_EQ(window->childAt(centre.x(), centre.y()), shown);
            ++checkBoxes;
        }
        EXPECT_EQ(names.size(), shown->childCount()) << "each element named once";
    }
    // Every group's own count was asserted above; this checks their total, 87.
    EXPECT_EQ(checkBoxes, 87);
    EXPECT_EQ(window->childAt(global(QPoint(250, 200)).x(), global(QPoint(250, 200)).y()), nullptr)
        << "between the digits lies nothing";
    // This point lies within digit 1's area but inside no segment's shape, so hit tests follow the
    // shapes, not the group's rectangle.
    const QPoint upperHalfOfDigit1 = global(QPoint(110, 110)); // amid A, B, F and G
    EXPECT_EQ(group(0)->childAt(upperHalfOfDigit1.x(), upperHalfOfDigit1.y()), nullptr);

    // After the displays, the window's own widgets, each where Qt puts it.
    int widgets = 0;
    // Only QWidget children count; other QObjects the window owns give no accessible child.
    for (QObject *child : w->children())
        widgets += qobject_cast<QWidget *>(child) != nullptr;
    // The three display groups come first, then one child per widget, which is why each control's
    // index below is at least 3.
    EXPECT_EQ(window->childCount(), 3 + widgets);
    for (QWidget *control : {static_cast<QWidget *>(ui->bD1All), static_cast<QWidget *>(ui->d2Out),
                             static_cast<QWidget *>(ui->rgOutput), static_cast<QWidget *>(ui->bMtInvert)}) {
        const int index = window->indexOfChild(of(control));
        EXPECT_GE(index, 3);
        EXPECT_EQ(window->child(index), of(control));
        const QPoint middle = control->mapToGlobal(control->rect().center());
        EXPECT_EQ(window->childAt(middle.x(), middle.y()), of(control))
            << "a control over a display's area wins over the display";
    }
    // lStatus is not a direct child of the window, so the window does not list it;
    // indexOfChild(nullptr) likewise gives -1 rather than failing.
    EXPECT_EQ(window->indexOfChild(of(ui->lStatus)), -1) << "the status bar's child, not ours";
    EXPECT_EQ(window->indexOfChild(nullptr), -1);
}

TEST_F(AccessibilityTest, StrangersAreNoChildrenAndNothingLiesBeyondTheDisplays)
{
    AccessibleMainWindow *window = AccessibleMainWindow::of(w);
    ASSERT_NE(window, nullptr);
    // Index 8 is one past digit 1's last element, 15 one past digit 2's, and -1 is before the
    // matrix's first; each must give null.
    EXPECT_EQ(window->element({quillet::Display::Seg7, 8}), nullptr);
    EXPECT_EQ(window->element({quillet::Display::Seg14, 15}), nullptr);
    EXPECT_EQ(window->element({quillet::Display::Matrix, -1}), nullptr);
    // An interface from another group is not found here, even though its index, 0, is in range.
    EXPECT_EQ(group(0)->indexOfChild(element(1, 0)), -1) << "digit 2's segment A";
    EXPECT_EQ(group(0)->indexOfChild(nullptr), -1);
    EXPECT_EQ(group(0)->indexOfChild(window), -1);
    // Elements are leaves: they have no children, and asking one for a child gives null.
    EXPECT_EQ(element(0, 0)->indexOfChild(element(0, 1)), -1);
    EXPECT_EQ(element(0, 0)->childCount(), 0);
    EXPECT_EQ(element(0, 0)->child(0), nullptr);
}

TEST_F(AccessibilityTest, AHiddenWindowHidesItsDisplays)
{
    // Visibility is read from the window each time, not stored, so hiding and showing it flips
    // invisible for groups and elements alike; the window is exposed again before the test ends.
    w->hide();
    EXPECT_TRUE(group(1)->state().invisible);
    EXPECT_TRUE(element(1, 3)->state().invisible);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    EXPECT_FALSE(group(1)->state().invisible);
    EXPECT_FALSE(element(1, 3)->state().invisible);
}

TEST_F(AccessibilityTest, ElementExtentsHoldTheirWholeShapeAndLittleMore)
{
    // Every point a click on the element hits lies within its extents, and the extents reach
    // no further than its border's width beyond the outermost such points.
    const DisplayElements elements(*w);
    for (const quillet::Display display : quillet::kDisplays) {
        for (int i = 0; i < DisplayElements::count(display); ++i) {
            const DisplayElement each{display, i};
            SCOPED_TRACE(DisplayElements::elementName(each).toStdString());
            const Shape &shape = elements.shape(each);
            const QPoint centre = elements.centre(each);
            // rect() is global; translating it by minus the window's global origin puts it in the
            // same window coordinates as centre.
            const QRect extents = element(int(indexOf(display)), i)->rect().translated(-global(QPoint(0, 0)));
            QRect hits;
            // The scan assumes no shape reaches more than 60 pixels from its centre; hits grows to
            // the bounding box of every pixel offset the shape contains.
            for (int dy = -60; dy <= 60; ++dy)
                for (int dx = -60; dx <= 60; ++dx)
                    if (shape.contains(QPointF(dx, dy)))
                        hits |= QRect(centre + QPoint(dx, dy), QSize(1, 1));
            EXPECT_TRUE(extents.contains(hits)) << "hits " << hits.x() << "," << hits.y() << " "
                                                << hits.width() << "x" << hits.height();
            // The border width is truncated to whole pixels and 2 more are allowed, so a border
            // width of 4 permits extents up to 6 pixels beyond the outermost hit on each side.
            const int slack = static_cast<int>(shape.borderWidth) + 2;
            // Together with the check above, this makes the extents neither too small to cover the
            // shape nor much larger than it.
            EXPECT_TRUE(hits.adjusted(-slack, -slack, slack, slack).contains(extents));
        }
    }
}

TEST_F(AccessibilityTest, ElementsAreNamedForWhereTheyAreAndWhichBitTheyAre)
{
    // Digit descriptions give the bit from 0 and the position from 1. Matrix columns count from
    // the left as the row value's high bit, so column 1 is bit 7 and column 3 is bit 5.
    const struct {
        int display;
        int index;
        const char *name;
        const char *description;
    } cases[] = {
        {0, 0, "Segment A, top", "Bit 0 of the mask, 1 of 8"},
        {0, 5, "Segment F, upper left", "Bit 5 of the mask, 6 of 8"},
        {0, 6, "Segment G, middle", "Bit 6 of the mask, 7 of 8"},
        {0, 7, "Decimal point", "Bit 7 of the mask, 8 of 8"},
        {1, 6, "Segment G1, middle left", "Bit 6 of the mask, 7 of 15"},
        {1, 7, "Segment G2, middle right", "Bit 7 of the mask, 8 of 15"},
        {1, 8, "Segment H, upper left diagonal", "Bit 8 of the mask, 9 of 15"},
        {1, 13, "Segment N, lower right diagonal", "Bit 13 of the mask, 14 of 15"},
        {1, 14, "Decimal point", "Bit 14 of the mask, 15 of 15"},
        {2, 0, "Row 1, column 1", "Bit 7 of row 1's value"},
        {2, 10, "Row 2, column 3", "Bit 5 of row 2's value"},
        {2, 63, "Row 8, column 8", "Bit 0 of row 8's value"},
    };
    for (const auto &c : cases) {
        QAccessibleInterface *lamp = element(c.display, c.index);
        EXPECT_EQ(lamp->text(QAccessible::Name), QString::fromUtf8(c.name));
        EXPECT_EQ(lamp->text(QAccessible::Description), QString::fromUtf8(c.description));
    }
    // There are three displays, and nothing beyond them.
    EXPECT_EQ(windowInterface()->child(3)->role(), QAccessible::PushButton) << "a widget";
    // Negative and past-the-end indices give null, both for the window and for each group.
    EXPECT_EQ(windowInterface()->child(-1), nullptr);
    for (int display = 0; display < 3; ++display) {
        EXPECT_EQ(group(display)->child(-1), nullptr);
        EXPECT_EQ(group(display)->child(kGroupSizes[display]), nullptr);
    }
}

TEST_F(AccessibilityTest, CheckedFollowsTheLightWhateverLitIt)
{
    // Index 1 of digit 1 is segment B; clicking its centre lights it alone.
    click(d1Centre(1));
    EXPECT_TRUE(element(0, 1)->state().checked);
    EXPECT_FALSE(element(0, 0)->state().checked);
    clickButton(ui->bMtAll);
    for (int i = 0; i < 64; ++i)
        EXPECT_TRUE(element(2, i)->state().checked) << i;
    // 0x40 sets bit 6 alone, which is G1, so element 6 is checked and G2, at 7, is not; checked
    // follows the mask however it was set.
    w->ImportD2(QStringLiteral("0x40")); // G1
    EXPECT_TRUE(element(1, 6)->state().checked);
    EXPECT_FALSE(element(1, 7)->state().checked);
}

TEST_F(AccessibilityTest, ToggleActionDoesWhatAClickOnTheElementDoes)
{
    const struct {
        int display;
        int index;
    } cases[] = {{0, 0}, {1, 10}, {2, 21}};
    for (const auto &c : cases) {
        SCOPED_TRACE(element(c.display, c.index)->text(QAccessible::Name).toStdString());
        // By click.
        ui->lStatus->setText("kept");
        // The masks a click produces are recorded and then undone, so the action starts from the
        // same state and must end in the same masks.
        click(centreOf(c.display, c.index));
        const auto d1ByClick = ui->d1bm;
        const auto d2ByClick = ui->d2bm;
        const auto mtByClick = ui->mtbm;
        w->Undo();

        // By the action.
        QAccessibleInterface *lamp = element(c.display, c.index);
        QAccessibleActionInterface *actions = lamp->actionInterface();
        ASSERT_NE(actions, nullptr);
        ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        // The status line and field are given stale text so the action must overwrite them as a
        // click does; otherwise their checks could pass by chance.
        ui->lStatus->setText("kept");
        ui->d1Out->setText("typed, not confirmed");
        const std::size_t steps = ui->history.undoSteps();
        actions->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_TRUE(lamp->state().checked);
        EXPECT_EQ(ui->d1bm, d1ByClick);
        EXPECT_EQ(ui->d2bm, d2ByClick);
        EXPECT_EQ(ui->mtbm, mtByClick);
        EXPECT_EQ(ui->lStatus->text(), "") << "a click empties the status line";
        EXPECT_EQ(ui->d1Out->text().toStdString(),
                  quillet::d1Text(ui->d1bm, quillet::OutputFormat::Bin))
            << "a click rewrites every mask";
        EXPECT_EQ(ui->d2Out->text().toStdString(),
                  quillet::d2Text(ui->d2bm, quillet::OutputFormat::Bin));
        EXPECT_EQ(ui->mtOUt->toPlainText().toStdString(),
                  quillet::matrixText(ui->mtbm, quillet::OutputFormat::Bin));
        EXPECT_EQ(ui->history.undoSteps(), steps + 1) << "one undo step";
        // Undoing the action's single step turns the element off again, leaving the next case the
        // window's starting state.
        w->Undo();
        EXPECT_FALSE(lamp->state().checked);
    }
}

TEST_F(AccessibilityTest, ElementActionsAreToggleAndSetFocusAndNothingElse)
{
    QAccessibleActionInterface *actions = element(2, 5)->actionInterface();
    ASSERT_NE(actions, nullptr);
    // The order is part of the contract: toggle first, then set focus.
    EXPECT_EQ(actions->actionNames(), (QStringList{QAccessibleActionInterface::toggleAction(),
                                                   QAccessibleActionInterface::setFocusAction()}));
    EXPECT_EQ(actions->keyBindingsForAction(QAccessibleActionInterface::toggleAction()),
              QStringList{"Space"});
    EXPECT_EQ(actions->keyBindingsForAction(QAccessibleActionInterface::setFocusAction()),
              QStringList{});
    // Press is not offered, so doing it must change no mask and focus no element.
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(ui->mtbm, quillet::MatrixBits{});
    EXPECT_EQ(ui->displayKeyboard->current(), std::nullopt);
}

TEST_F(AccessibilityTest, ControlsAreNamedForWhatTheyDoAndToWhichDisplay)
{
    const struct {
        QWidget *control;
        const char *name;
    } names[] = {
        {ui->bD1All, "Fill digit 1"},
        {ui->bD1Clear, "Clear digit 1"},
        {ui->bD2All, "Fill digit 2"},
        {ui->bD2Clear, "Clear digit 2"},
        {ui->d1Out, "Digit 1 mask"},
        {ui->d2Out, "Digit 2 mask"},
        {ui->bD2Import, "Import the clipboard into digit 2"},
        {ui->bD2Export, "Copy the digit 2 mask"},
        {ui->bD1Import, "Import the clipboard into digit 1"},
        {ui->bD1Export, "Copy the digit 1 mask"},
        {ui->bMtAll, "Fill the matrix"},
        {ui->bMtClear, "Clear the matrix"},
        {ui->mtOUt, "Matrix mask"},
        {ui->bMtExport, "Copy the matrix mask"},
        {ui->bMtImport, "Import the clipboard into the matrix"},
        {ui->bMtShftD, "Shift the matrix down"},
        {ui->bMtShftU, "Shift the matrix up"},
        {ui->bMtRot, "Rotate the matrix clockwise"},
        {ui->bMtShftR, "Shift the matrix right"},
        {ui->bMtShftL, "Shift the matrix left"},
        {ui->rgOutput, "Format"},
        {ui->bMtInvert, "Invert the matrix"},
    };
    // Descriptions are compared only for controls that have a tooltip; the three fields are
    // checked separately below.
    for (const auto &n : names) {
        QAccessibleInterface *control = of(n.control);
        EXPECT_EQ(control->text(QAccessible::Name), QString::fromUtf8(n.name));
        // The tooltips stay, and are read as descriptions.
        if (!n.control->toolTip().isEmpty()) {
            EXPECT_EQ(control->text(QAccessible::Description), n.control->toolTip()) << n.name;
        }
    }
    // The fields, which have no tooltip, say how to use them.
    for (QWidget *field : {static_cast<QWidget *>(ui->d1Out), static_cast<QWidget *>(ui->d2Out),
                           static_cast<QWidget *>(ui->mtOUt)})
        EXPECT_EQ(of(field)->text(QAccessible::Description),
                  "Type a mask and press Return to light the display from it");
}

TEST_F(AccessibilityTest, EveryFocusableControlHasANameOfItsOwn)
{
    QSet<QString> names;
    int focusable = 0;
    // findChildren is recursive, so the radio group's buttons count too; a widget counts only if
    // Tab can reach it and it would show with the window.
    for (QWidget *control : w->findChildren<QWidget *>()) {
        if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisibleTo(w))
            continue;
        ++focusable;
        const QString name = of(control)->text(QAccessible::Name);
        EXPECT_FALSE(name.isEmpty()) << control->metaObject()->className();
        EXPECT_FALSE(names.contains(name)) << name.toStdString() << " is used twice";
        names.insert(name);
    }
    // Names must be unique among focusable controls, so two buttons that differ only by display
    // must say which display they act on.
    EXPECT_EQ(focusable, 24) << "the 21 controls and the radio group's three buttons";
}

TEST_F(AccessibilityTest, FormatGroupIsLabelledByItsCaptionAndFieldsControlTheirDisplays)
{
    QAccessibleInterface *format = of(ui->rgOutput);
    EXPECT_EQ(format->role(), QAccessible::Grouping);
    EXPECT_EQ(ui->lOutputRG->buddy(), ui->rgOutput);
    bool labelled = false;
    // relations() returns pairs; the radio group is labelled if any pair names the caption with
    // the Label relation.
    for (const auto &[other, relation] : format->relations(QAccessible::Label))
        labelled = labelled || (relation == QAccessible::Label && other == of(ui->lOutputRG));
    EXPECT_TRUE(labelled) << "\"Format:\" labels the radio group";

    QWidget *fields[] = {ui->d1Out, ui->d2Out, ui->mtOUt};
    // Each display is controlled by its own field, in group order; the groups carry their own
    // names, so none has a label relation.
    for (int display = 0; display < 3; ++display) {
        const auto related = group(display)->relations(QAccessible::Controller);
        ASSERT_EQ(related.size(), 1);
        EXPECT_EQ(related[0].first, of(fields[display]));
        EXPECT_EQ(related[0].second, QAccessible::Controller);
        EXPECT_TRUE(group(display)->relations(QAccessible::Label).isEmpty());
    }
}

TEST_F(AccessibilityTest, StatusLineIsAStatusBarThatTellsEachMessage)
{
    // The client counts only events raised while it exists, so it is created before the first
    // action.
    ListeningClient client;
    QAccessibleInterface *status = of(ui->lStatus);
    EXPECT_EQ(status->role(), QAccessible::StatusBar);
    EXPECT_EQ(status->text(QAccessible::Name), ui->lStatus->text());
    EXPECT_EQ(status->text(QAccessible::Description), "") << "the message is its name alone";

    // A new message changes the status bar's name, which Qt tells of itself.
    clickButton(ui->bD1Export);
    // The expected counts run 0, 1, 2: only a repeat of the message already shown adds to the
    // count.
    EXPECT_EQ(status->text(QAccessible::Name), "Bitmask copied to clipboard.");
    EXPECT_EQ(client.count(QAccessible::NameChanged, status), 0);
    // The same message again is news again, though the name stays: the window tells of it.
    clickButton(ui->bD1Export);
    EXPECT_EQ(client.count(QAccessible::NameChanged, status), 1);
    clickButton(ui->bD2Export);
    // Digit 2's export shows the same text again, so it counts as a repeat too.
    EXPECT_EQ(client.count(QAccessible::NameChanged, status), 2);
    // A rejected import empties the line before its message: a change again, Qt's to tell.
    QApplication::clipboard()->setText("1,2");
    clickButton(ui->bMtImport);
    // "1,2" holds two values where eight are expected, so both imports fail; the second shows the
    // same error, but the line was emptied first, so the count stays at 2.
    clickButton(ui->bMtImport);
    EXPECT_EQ(status->text(QAccessible::Name),
              "ERROR - expecting an array of 8 values (separated by commas)");
    EXPECT_EQ(client.count(QAccessible::NameChanged, status), 2);
    // Emptied, the line has nothing to tell.
    click(QPoint(250, 200));
    // A click on empty space, twice, empties the line; an empty line adds nothing.
    click(QPoint(250, 200));
    EXPECT_EQ(client.count(QAccessible::NameChanged, status), 2);
}

TEST_F(AccessibilityTest, LightChangesReachTheCheckBoxesAClientKnows)
{
    ListeningClient client;
    QAccessibleInterface *segmentA = element(0, 0);
    QAccessibleInterface *segmentB = element(0, 1);
    click(d1Centre(0));
    ASSERT_EQ(client.count(QAccessible::StateChanged, segmentA), 1);
    // Scans heard from newest to oldest for segment A's latest state change; an empty State if
    // there is none.
    const auto lastChange = [&] {
        for (auto it = client.heard.rbegin(); it != client.heard.rend(); ++it)
            if (it->type == QAccessible::StateChanged && it->source == segmentA)
                return it->changed;
        return QAccessible::State();
    };
    EXPECT_TRUE(lastChange().checked);
    EXPECT_EQ(client.count(QAccessible::StateChanged, segmentB), 0) << "B did not change";

    // Clearing turns A off, a second event; B was already off and gets none.
    clickButton(ui->bD1Clear);
    EXPECT_EQ(client.count(QAccessible::StateChanged, segmentA), 2);
    w->Undo();
    EXPECT_EQ(client.count(QAccessible::StateChanged, segmentA), 3) << "undo lights it again";
    EXPECT_EQ(client.count(QAccessible::StateChanged, segmentB), 0);
}

TEST_F(AccessibilityTest, VersionLabelIsAButtonWhosePressOpensAbout)
{
    QAccessibleInterface *version = of(ui->lProgInfo);
    EXPECT_EQ(version->role(), QAccessible::Button);
    EXPECT_EQ(version->text(QAccessible::Name), ui->lProgInfo->text());
    EXPECT_EQ(version->text(QAccessible::Description), "Click to see program information.");
    EXPECT_FALSE(ui->lProgInfo->focusPolicy() & Qt::TabFocus) << "the Tab order stays as it is";
    ASSERT_NE(version->actionInterface(), nullptr);
    ASSERT_EQ(version->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::pressAction()});
    // The about box exists only after the press; the test closes it so no extra window is left
    // open for TearDown.
    ASSERT_EQ(ui->oPopoverReference, nullptr);
    version->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_NE(ui->oPopoverReference, nullptr);
    EXPECT_TRUE(ui->oPopoverReference->isVisible());
    ui->oPopoverReference->close();
}

TEST_F(AccessibilityTest, KeyboardFocusOnAnElementIsTold)
{
    // Key events go to the focused widget, so the window is activated before focus is set on a
    // button.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ui->bD1All->setFocus();
    ListeningClient client;
    // F6 from a button moves the keyboard onto digit 1's first element, as the checks that follow
    // confirm.
    QTest::keyClick(ui->bD1All, Qt::Key_F6);
    QAccessibleInterface *segmentA = element(0, 0);
    EXPECT_EQ(client.count(QAccessible::Focus, segmentA), 1);
    EXPECT_TRUE(segmentA->state().focused);
    EXPECT_EQ(windowInterface()->focusChild(), segmentA);

    // Right moves the keyboard to the next element, B; A must report that it lost focus.
    QTest::keyClick(w, Qt::Key_Right);
    QAccessibleInterface *segmentB = element(0, 1);
    EXPECT_EQ(client.count(QAccessible::Focus, segmentB), 1);
    EXPECT_TRUE(segmentB->state().focused);
    EXPECT_FALSE(segmentA->state().focused);

    // The set-focus action puts the keyboard on an element of another display.
    QAccessibleInterface *dot = element(2, 9);
    // The action moves focus between displays directly, from digit 1 to matrix element 9.
    dot->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_EQ(client.count(QAccessible::Focus, dot), 1);
    EXPECT_EQ(windowInterface()->focusChild(), dot);

    // Escape gives focus back to the widget that held it before F6, and the element reports
    // unfocused.
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), ui->bD1All);
    EXPECT_FALSE(dot->state().focused);
}
