// The controls as assistive technology reads them, headless: the mask fields' text interface,
// the push buttons' states, the About window as a dialog with its link, the sifting of Qt's own
// news, the format buttons' places and the matrix dots that tell their bit once.
#include "tests/support/listeningclient.h"
#include "tests/support/mainwindowfixture.h"
#include "tests/support/testdisplays.h"

#include "app/urllink.h"
#include "app/wabout.h"
#include "ui/accessibleabout.h"
#include "ui/accessibleapplication.h"
#include "ui/accessiblemainwindow.h"
#include "ui/accessiblenews.h"
#include "ui/displaykeyboard.h"
#include "ui/radiogroup.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QUrl>

#include <functional>

// Fixture over MainWindowTest that makes the main window active before each test and puts
// UrlLink::openUrl back after it, so a test may swap the opener for a recorder without leaking it
// into later tests.
class AccessibleControlsTest : public MainWindowTest {
protected:
    // The window must be active before any test runs, because the focus and active-state checks
    // below only hold then; ASSERT stops the test rather than letting it run against an inactive
    // window.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    void TearDown() override
    {
        // Restored before the base tear-down, so a replacement lambda that captures a test's
        // local, such as the one in the About test, is no longer installed once that local has
        // gone.
        UrlLink::openUrl = savedOpenUrl;
        MainWindowTest::TearDown();
    }

    // Returns the accessible interface Qt hands a reader for the object, so each check sees what
    // assistive technology would see.
    QAccessibleInterface *of(QObject *object) const
    {
        return QAccessible::queryAccessibleInterface(object);
    }
    // Asks the main window's accessible interface for one display element, keyed by the display
    // and the element's index within it.
    QAccessibleInterface *element(quillet::Display display, int index) const
    {
        return AccessibleMainWindow::of(w)->element({display, index});
    }
    // Opens About as a mouse press on the program-info label does, then returns the popover the
    // window keeps; callers assert it before use.
    wAbout *openAbout()
    {
        w->lProgInfo_MouseDown(ui->lProgInfo, 0, 0);
        return ui->oPopoverReference.get();
    }

    // Taken when the fixture is built, before any test body can replace the opener.
    std::function<void(const QUrl &)> savedOpenUrl = UrlLink::openUrl;
};

TEST_F(AccessibleControlsTest, MaskFieldsAreEditableTextsReadWholeInOneRun)
{
    ui->d1Out->setText("0b11111110");
    ui->mtOUt->setPlainText("0x00, 0x66, 0xFF");
    // The same checks run on a single-line field and a multi-line one; only the multiLine state is
    // expected to differ between them.
    for (QWidget *field : {static_cast<QWidget *>(ui->d1Out), static_cast<QWidget *>(ui->mtOUt)}) {
        QAccessibleInterface *reader = of(field);
        SCOPED_TRACE(reader->text(QAccessible::Name).toStdString());
        // The field's own text, read from the widget, so every accessible answer is compared with
        // the widget rather than with a literal.
        const QString whole = field == ui->d1Out ? ui->d1Out->text() : ui->mtOUt->toPlainText();
        EXPECT_EQ(reader->role(), QAccessible::EditableText);
        EXPECT_TRUE(reader->state().editable);
        EXPECT_FALSE(reader->state().readOnly);
        EXPECT_TRUE(reader->state().selectableText);
        EXPECT_TRUE(reader->state().focusable);
        EXPECT_EQ(reader->state().multiLine, field == ui->mtOUt);
        EXPECT_EQ(reader->text(QAccessible::Value), whole);
        // The text comes through the text interface, not through children; anything that is not a
        // child, the main window here, has index -1.
        EXPECT_EQ(reader->childCount(), 0);
        EXPECT_EQ(reader->child(0), nullptr);
        EXPECT_EQ(reader->indexOfChild(of(w)), -1);

        QAccessibleTextInterface *text = reader->textInterface();
        ASSERT_NE(text, nullptr);
        ASSERT_NE(reader->editableTextInterface(), nullptr);
        EXPECT_EQ(text->characterCount(), whole.size());
        // An end of -1 reads to the end; a reversed range, (5, 2), or an empty one, (0, 0), gives
        // the empty string.
        EXPECT_EQ(text->text(0, -1), whole);
        // Characters 2, 3 and 4: for "0b11111110" that is "111", for "0x00, 0x66, 0xFF" it is
        // "00,".
        EXPECT_EQ(text->text(2, 5), whole.mid(2, 3));
        EXPECT_EQ(text->text(5, 2), "");
        EXPECT_EQ(text->text(0, 0), "");
        // One run, whatever offset is asked: a reader reads the text in one piece, last
        // character included.
        for (const int offset : {0, 4, int(whole.size()) - 1, int(whole.size())}) {
            // Preset to -2 so a call that leaves them untouched cannot pass; offset size, one past
            // the last character, must still report the run 0 to size.
            int start = -2, end = -2;
            EXPECT_EQ(text->attributes(offset, &start, &end), "");
            EXPECT_EQ(start, 0) << offset;
            EXPECT_EQ(end, whole.size()) << offset;
        }
        int start = 0, end = 0;
        // Two past the last character is out of range, reported as -1 for both ends.
        text->attributes(int(whole.size()) + 1, &start, &end);
        EXPECT_EQ(start, -1);
        EXPECT_EQ(end, -1);
        int lineStart = -1, lineEnd = -1;
        // The whole text comes back as one line for both fields, since neither text holds a
        // newline.
        EXPECT_EQ(text->textAtOffset(3, QAccessible::LineBoundary, &lineStart, &lineEnd), whole);

        // The cursor and the selection are the field's.
        text->setCursorPosition(4);
        EXPECT_EQ(text->cursorPosition(), 4);
        EXPECT_EQ(text->selectionCount(), 0);
        // Selection 0 becomes 2 to 6 and the cursor moves to its end, 6, as selecting forward
        // leaves it.
        text->setSelection(0, 2, 6);
        EXPECT_EQ(text->selectionCount(), 1);
        int from = -1, to = -1;
        text->selection(0, &from, &to);
        EXPECT_EQ(from, 2);
        EXPECT_EQ(to, 6);
        EXPECT_EQ(text->cursorPosition(), 6);
        // Asking for a selection that does not exist writes 0 and 0 rather than leaving the -1s.
        text->selection(1, &from, &to);
        EXPECT_EQ(from, 0) << "there is one selection";
        EXPECT_EQ(to, 0);
        text->removeSelection(0);
        EXPECT_EQ(text->selectionCount(), 0);
        text->addSelection(1, 3);
        EXPECT_EQ(text->selectionCount(), 1);

        // Characters lie left to right within the field, and a point finds its character.
        const QRect fieldOnScreen(field->mapToGlobal(QPoint(0, 0)), field->size());
        QRect previous;
        // For each of the first six characters the box is inside the field, not empty, right of
        // the previous one, and its centre maps back to the same offset.
        for (int offset = 0; offset < 6; ++offset) {
            const QRect box = text->characterRect(offset);
            EXPECT_TRUE(fieldOnScreen.contains(box.center())) << offset;
            EXPECT_GT(box.width(), 0) << offset;
            if (offset > 0) {
                EXPECT_GT(box.left(), previous.left()) << offset;
            }
            EXPECT_EQ(text->offsetAtPoint(box.center()), offset);
            previous = box;
        }
        // Offset size has no character, so an empty rectangle; a point above and left of the field
        // finds no offset.
        EXPECT_EQ(text->characterRect(int(whole.size())), QRect());
        EXPECT_EQ(text->offsetAtPoint(fieldOnScreen.topLeft() - QPoint(5, 5)), -1);

        // Edits are the field's edits.
        reader->editableTextInterface()->replaceText(0, 2, "0x");
        EXPECT_EQ(text->cursorPosition(), 2) << "after the text put in, as typing leaves it";
        EXPECT_EQ(text->selectionCount(), 0);
        // Traced for "0b11111110": the replace gives "0x11111110", inserting "1" at 2 gives
        // "0x111111110", deleting 3 to 4 removes one '1', giving "0x11111110", which is "0x1" +
        // whole.mid(3).
        reader->editableTextInterface()->insertText(2, "1");
        reader->editableTextInterface()->deleteText(3, 4);
        const QString edited = "0x1" + whole.mid(3);
        EXPECT_EQ(field == ui->d1Out ? ui->d1Out->text() : ui->mtOUt->toPlainText(), edited);
    }

    // A field the user may not edit says so, and refuses edits.
    ui->d2Out->setReadOnly(true);
    // Read-only flips readOnly on and editable off, and an edit through the interface leaves the
    // text as it was; the field is made editable again afterwards.
    QAccessibleInterface *readOnly = of(ui->d2Out);
    EXPECT_TRUE(readOnly->state().readOnly);
    EXPECT_FALSE(readOnly->state().editable);
    const QString before = ui->d2Out->text();
    readOnly->editableTextInterface()->insertText(0, "x");
    EXPECT_EQ(ui->d2Out->text(), before);
    ui->d2Out->setReadOnly(false);
}

TEST_F(AccessibleControlsTest, NoPushButtonOfTheWindowIsCalledTheDefaultOne)
{
    int buttons = 0;
    // Every push button is a default button in Qt's sense, so Return presses the focused one, yet
    // none reports the defaultButton state to a reader.
    for (QPushButton *button : w->findChildren<QPushButton *>()) {
        SCOPED_TRACE(button->accessibleName().toStdString());
        ++buttons;
        ASSERT_TRUE(button->isDefault()) << "Return still presses the focused button";
        QAccessibleInterface *reader = of(button);
        EXPECT_EQ(reader->role(), QAccessible::PushButton);
        EXPECT_FALSE(reader->state().defaultButton);
        EXPECT_FALSE(reader->state().pressed);
        // Exactly two actions, press first, then set-focus.
        EXPECT_EQ(reader->actionInterface()->actionNames(),
                  (QStringList{QAccessibleActionInterface::pressAction(),
                               QAccessibleActionInterface::setFocusAction()}));
        // The pressed state follows setDown as it changes, not a value fixed when the interface
        // was made.
        button->setDown(true);
        EXPECT_TRUE(reader->state().pressed);
        button->setDown(false);
    }
    // Pins the number of push buttons, so adding or removing one must be noticed here.
    EXPECT_EQ(buttons, 18);

    // The press action presses the button, shown pressed for a moment first; the set-focus
    // action gives it the focus.
    QAccessibleActionInterface *fill = of(ui->bD1All)->actionInterface();
    // Focus starts on another field, so the set-focus action has to move it.
    ui->d2Out->setFocus();
    fill->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_EQ(QApplication::focusWidget(), ui->bD1All);
    EXPECT_FALSE(ui->bD1All->isDown()) << "focus presses nothing";
    // The press shows the button down at once, then it comes up within five seconds while qWaitFor
    // runs events, leaving all eight D1 segments, 0 to 7, lit.
    fill->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(ui->bD1All->isDown());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !ui->bD1All->isDown(); }, 5000));
    EXPECT_EQ(ui->d1bm, quillet::test::litSegments<quillet::D1Bits>({0, 1, 2, 3, 4, 5, 6, 7}));

    // Without a name of its own a button is called by its caption, and a disabled one cannot be
    // pressed.
    ui->bD1All->setAccessibleName(QString());
    EXPECT_EQ(of(ui->bD1All)->text(QAccessible::Name), "F");
    ui->bD1All->setEnabled(false);
    EXPECT_EQ(of(ui->bD1All)->actionInterface()->actionNames(), QStringList{});
    // The mask is cleared first, so a press that did get through would show lit bits; it must
    // leave the button up and the mask empty.
    ui->bD1Clear->click();
    of(ui->bD1All)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(ui->bD1All->isDown());
    EXPECT_EQ(ui->d1bm, quillet::D1Bits{});
}

TEST_F(AccessibleControlsTest, AboutIsADialogOfTheApplicationWithItsTextsInOrder)
{
    auto *application = dynamic_cast<AccessibleApplication *>(of(qApp));
    ASSERT_NE(application, nullptr);
    // Counted before About opens; the dialog is appended as the last child and the main window
    // keeps its earlier index.
    const int windows = application->childCount();
    wAbout *about = openAbout();
    ASSERT_NE(about, nullptr);
    QAccessibleInterface *dialog = of(about);
    ASSERT_EQ(application->childCount(), windows + 1);
    EXPECT_EQ(application->child(windows), dialog);
    EXPECT_EQ(application->indexOfChild(dialog), windows);
    // One past the last child gives null.
    EXPECT_EQ(application->child(windows + 1), nullptr);
    EXPECT_GE(application->indexOfChild(of(w)), 0);
    EXPECT_LT(application->indexOfChild(of(w)), windows) << "the editor stays where it was";
    EXPECT_EQ(dialog->parent(), application);

    EXPECT_EQ(dialog->role(), QAccessible::Dialog);
    EXPECT_EQ(dialog->text(QAccessible::Name), "About Quillet");
    EXPECT_EQ(dialog->text(QAccessible::Description), "");
    QStringList texts;
    // Each child's index and parent must round-trip while its name is collected in order.
    for (int i = 0; i < dialog->childCount(); ++i) {
        QAccessibleInterface *piece = dialog->child(i);
        ASSERT_NE(piece, nullptr) << i;
        EXPECT_EQ(dialog->indexOfChild(piece), i);
        EXPECT_EQ(piece->parent(), dialog);
        texts.append(piece->text(QAccessible::Name));
    }
    EXPECT_EQ(dialog->child(-1), nullptr);
    EXPECT_EQ(dialog->child(dialog->childCount()), nullptr);
    EXPECT_EQ(dialog->indexOfChild(nullptr), -1);
    // Order: the five About texts, the link, the build label, then the key list,
    // AccessibleAbout::kKeys, last.
    EXPECT_EQ(texts, (QStringList{about->AboutSt1->text(), about->AboutSt2->text(),
                                  about->AboutSt3->text(), about->AboutSt4->text(),
                                  about->AboutSt5->text(), about->StaticLink1->text(),
                                  about->lbBuilt->text(), AccessibleAbout::kKeys}));
    EXPECT_EQ(texts[1], "Version: 1.22 (12 Jun 2024)");
    // The key list is a read-only static text with no children, visible while About is open and
    // lying inside About's screen rectangle.
    QAccessibleInterface *keys = dialog->child(dialog->childCount() - 1);
    EXPECT_EQ(keys->role(), QAccessible::StaticText);
    EXPECT_EQ(keys->childCount(), 0);
    EXPECT_EQ(keys->child(0), nullptr);
    EXPECT_EQ(keys->indexOfChild(dialog), -1);
    EXPECT_TRUE(keys->state().readOnly);
    EXPECT_FALSE(keys->state().invisible);
    EXPECT_TRUE(QRect(about->mapToGlobal(QPoint(0, 0)), about->size()).contains(keys->rect()));
    // Each of these shortcuts must appear in the key list.
    for (const char *key : {"F6", "Shift+Space", "Ctrl+Space", "Escape"})
        EXPECT_TRUE(QString::fromUtf8(AccessibleAbout::kKeys).contains(key)) << key;

    // The link is a link to its address, pressed as Return presses it.
    QAccessibleInterface *link = of(about->StaticLink1);
    // The link is named by its address; while its text is that address the description is empty.
    EXPECT_EQ(link->role(), QAccessible::Link);
    EXPECT_EQ(link->text(QAccessible::Name), about->StaticLink1->Url);
    EXPECT_EQ(link->text(QAccessible::Description), "") << "its text is its address";
    EXPECT_TRUE(link->state().linked);
    EXPECT_TRUE(link->state().focusable);
    QUrl opened;
    // Records the address instead of opening it; TearDown restores the opener before opened goes
    // out of scope.
    UrlLink::openUrl = [&opened](const QUrl &url) { opened = url; };
    // Press is the first action and is bound to Return; doing it opens the link's address and
    // About stays open.
    ASSERT_EQ(link->actionInterface()->actionNames().first(),
              QAccessibleActionInterface::pressAction());
    EXPECT_EQ(
        link->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
        QStringList{"Return"});
    link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(opened, QUrl(about->StaticLink1->Url));
    EXPECT_TRUE(about->isVisible()) << "the window stays open";
    // With the address changed and the label's text left as it was, the description now gives the
    // address.
    about->StaticLink1->Url = "https://example.org/help";
    EXPECT_EQ(link->text(QAccessible::Description), "https://example.org/help");

    // The dialog has the focus while none of its controls has it.
    EXPECT_TRUE(dialog->state().focusable);
    EXPECT_TRUE(dialog->state().focused);
    link->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_TRUE(about->StaticLink1->hasFocus());
    EXPECT_FALSE(dialog->state().focused);
    EXPECT_TRUE(link->state().focused);

    // Closing removes the dialog from the application's children; the key list interface, still
    // held, then reports itself invisible.
    about->close();
    EXPECT_EQ(application->childCount(), windows);
    EXPECT_TRUE(keys->state().invisible);
}

TEST_F(AccessibleControlsTest, AReaderFollowsTheFocusIntoAboutAndBack)
{
    // From a control.
    ui->d2Out->setFocus();
    {
        // Each reader lives only in its block, so it hears only that block's news.
        ListeningClient reader;
        wAbout *about = openAbout();
        // Opening About tells one focus change to it; Escape closes it, returns the widget focus
        // to d2Out and tells exactly one focus change for it.
        EXPECT_EQ(reader.count(QAccessible::Focus, of(about)), 1);
        QTest::keyClick(about, Qt::Key_Escape);
        EXPECT_FALSE(about->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), ui->d2Out);
        EXPECT_EQ(reader.count(QAccessible::Focus, of(ui->d2Out)), 1);
    }
    // From a display's element.
    ui->displayKeyboard->focusElement({quillet::Display::Matrix, 9});
    {
        ListeningClient reader;
        wAbout *about = openAbout();
        QTest::keyClick(about, Qt::Key_Escape);
        EXPECT_EQ(reader.count(QAccessible::Focus, element(quillet::Display::Matrix, 9)), 1);
        EXPECT_EQ(reader.count(QAccessible::Focus, of(ui->d2Out)), 0);
    }
    // No one listening, no news: the window's close is all.
    wAbout *about = openAbout();
    QTest::keyClick(about, Qt::Key_Escape);
    EXPECT_FALSE(about->isVisible());
}

// Closing the window with About still open (a log-out, a signal) closes About first, and a reader
// is told where the focus went back to while the window is still whole to ask.
TEST_F(AccessibleControlsTest, TheWindowClosesWithAboutOpenWhileAReaderListens)
{
    ui->d2Out->setFocus();
    // Taken before the window closes, so the focus change can be matched against it afterwards.
    QAccessibleInterface *field = of(ui->d2Out);
    ListeningClient reader;
    wAbout *about = openAbout();
    ASSERT_TRUE(about->isVisible());
    closeWindow();
    EXPECT_EQ(reader.count(QAccessible::Focus, field), 1);
}

TEST_F(AccessibleControlsTest, QtsNewsOfAFieldsSelectionPassesOnlyForTheFocusAReaderKnows)
{
    // passes remembers which focus change last passed: selection news of a field passes only while
    // that field has focus and its focus change has passed, so the order of the calls below
    // matters.
    QAccessibleTextSelectionEvent selected(ui->d1Out, 0, 4);
    QAccessibleTextSelectionEvent unselected(ui->d1Out, 0, 0);
    QAccessibleEvent focusOnField(ui->d1Out, QAccessible::Focus);
    QAccessibleEvent focusElsewhere(ui->d2Out, QAccessible::Focus);

    ui->d2Out->setFocus();
    // d2Out is focused and its focus passes; unselecting in d1Out is dropped.
    EXPECT_TRUE(AccessibleNews::passes(focusElsewhere));
    EXPECT_FALSE(AccessibleNews::passes(unselected)) << "the focus has left the field";
    ui->d1Out->setFocus();
    EXPECT_FALSE(AccessibleNews::passes(selected)) << "the reader has not heard of the focus yet";
    EXPECT_TRUE(AccessibleNews::passes(focusOnField));
    EXPECT_TRUE(AccessibleNews::passes(selected));
    EXPECT_TRUE(AccessibleNews::passes(unselected)) << "the user unselected";
    ui->d2Out->setFocus();
    EXPECT_FALSE(AccessibleNews::passes(unselected)) << "has the focus no more";

    // Other news passes, whoever it is of.
    QAccessibleEvent named(ui->d1Out, QAccessible::NameChanged);
    EXPECT_TRUE(AccessibleNews::passes(named));
    QAccessibleTextSelectionEvent ofAWindow(w, 0, 0);
    EXPECT_FALSE(AccessibleNews::passes(ofAWindow)) << "a widget's selection, not told focused";
}

TEST_F(AccessibleControlsTest, AWindowIsNotActivatedAnewUnderAPopover)
{
    // The window's activation passes normally, is dropped while About is the active popup, and
    // passes again once About closes; other state changes, such as a button's checked state, still
    // pass under About.
    QAccessible::State active;
    active.active = true;
    QAccessible::State checked;
    checked.checked = true;
    QAccessibleStateChangeEvent activated(w, active);
    QAccessibleStateChangeEvent toggled(ui->bD1All, checked);
    EXPECT_TRUE(AccessibleNews::passes(activated));
    wAbout *about = openAbout();
    ASSERT_EQ(QApplication::activePopupWidget(), about);
    EXPECT_FALSE(AccessibleNews::passes(activated));
    EXPECT_TRUE(AccessibleNews::passes(toggled));
    about->close();
    EXPECT_TRUE(AccessibleNews::passes(activated));
}

// A check box made while its segment is lit knows it is: no change is told of it that did not
// happen.
TEST_F(AccessibleControlsTest, AnElementFirstAskedForWhileLitTellsNoChangeUntilOneComes)
{
    // The segment is lit before its interface is first asked for, so the interface starts as
    // checked; a click on another display tells it nothing, and clearing tells it exactly one
    // change.
    clickButton(ui->bD2All);
    QAccessibleInterface *lit = element(quillet::Display::Seg14, 3);
    EXPECT_TRUE(lit->state().checked);
    ListeningClient reader;
    click(d1Centre(0)); // another display
    EXPECT_EQ(reader.count(QAccessible::StateChanged, lit), 0);
    clickButton(ui->bD2Clear);
    EXPECT_EQ(reader.count(QAccessible::StateChanged, lit), 1);
}

TEST_F(AccessibleControlsTest, FormatButtonsTellTheirPlace)
{
    // Three buttons, each describing its place among them in child order.
    const QList<QRadioButton *> buttons = ui->rgOutput->findChildren<QRadioButton *>();
    ASSERT_EQ(buttons.size(), 3);
    QStringList said;
    for (QRadioButton *button : buttons)
        said.append(button->text() + ": " + of(button)->text(QAccessible::Description));
    EXPECT_EQ(said, (QStringList{"Bin: 1 of 3", "Hex: 2 of 3", "Dec: 3 of 3"}));
}

TEST_F(AccessibleControlsTest, AMatrixDotTellsItsBitWhenTheKeyboardComesToTheMatrix)
{
    using quillet::Display;
    // Interfaces taken before the reader starts, so every description change and focus change is
    // matched against them.
    QAccessibleInterface *first = element(Display::Matrix, 0);
    QAccessibleInterface *second = element(Display::Matrix, 1);
    QAccessibleInterface *segment = element(Display::Seg7, 1);
    ListeningClient reader;
    ui->displayKeyboard->focusElement({Display::Matrix, 0});
    // Coming to the matrix from outside, the dot's description gives its bit; a dot reached by a
    // step within the matrix reads none, and every other dot keeps its bit.
    EXPECT_EQ(first->text(QAccessible::Description), "Bit 7 of row 1's value");
    QTest::keyClick(w, Qt::Key_Right);
    EXPECT_EQ(second->text(QAccessible::Description), "") << "stepped to within the matrix";
    EXPECT_EQ(first->text(QAccessible::Description), "Bit 7 of row 1's value");
    // The reader learns of the new description before it hears of the focus it comes with.
    int describedAt = -1, focusedAt = -1;
    // The whole log is scanned, keeping the last index of each kind for the second dot; its
    // description change must come before its focus change, so a reader speaking on focus already
    // has the new text.
    for (int i = 0; i < int(reader.heard.size()); ++i) {
        if (reader.heard[i].source == second &&
            reader.heard[i].type == QAccessible::DescriptionChanged)
            describedAt = i;
        if (reader.heard[i].source == second && reader.heard[i].type == QAccessible::Focus)
            focusedAt = i;
    }
    ASSERT_GE(describedAt, 0);
    EXPECT_LT(describedAt, focusedAt);
    // Stepping back left clears the first dot's description, its only change, and gives the second
    // back "Bit 6", its second change; the Seg7 segment was told nothing.
    QTest::keyClick(w, Qt::Key_Left);
    EXPECT_EQ(first->text(QAccessible::Description), "") << "stepped back to";
    EXPECT_EQ(second->text(QAccessible::Description), "Bit 6 of row 1's value");
    EXPECT_EQ(reader.count(QAccessible::DescriptionChanged, first), 1) << "only when it changed";
    EXPECT_EQ(reader.count(QAccessible::DescriptionChanged, second), 2);
    EXPECT_EQ(reader.count(QAccessible::DescriptionChanged, segment), 0);

    // Come to from elsewhere, the dot tells its bit again; a digit's segment always does.
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_EQ(first->text(QAccessible::Description), "Bit 7 of row 1's value");
    ui->displayKeyboard->focusElement({Display::Seg7, 0});
    QTest::keyClick(w, Qt::Key_Right);
    EXPECT_EQ(segment->text(QAccessible::Description), "Bit 1 of the mask, 2 of 8");
}
