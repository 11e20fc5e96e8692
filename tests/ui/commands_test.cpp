// Copy, clipboard import, Return in the fields, the format choice and the edit buttons.
#include "tests/support/mainwindowfixture.h"

#include "app/app.h"
#include "app/classpreferences.h"
#include "store/preferencesschema.h"
#include "ui/radiogroup.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {
// Exact status texts shown after a copy, an import and a rejected matrix; the tests compare
// lStatus against them character for character, so any change to the window's wording must be made
// here too.
const QString kCopied = "Bitmask copied to clipboard.";
const QString kImported = "Bitmask successfully imported from clipboard.";
const QString kMatrixError = "ERROR - expecting an array of 8 values (separated by commas)";

// The tests write to this clipboard to feed the import buttons and read it back after each copy.
QClipboard &clipboard() { return *QApplication::clipboard(); }
} // namespace

// Copy puts the field's text on the clipboard as typed, surrounding spaces included, and does not
// parse it into the stored bits; an empty field replaces the clipboard with an empty string.
TEST_F(MainWindowTest, CopyTakesTheFieldTextExactlyEvenUnconfirmed)
{
    ui->d1Out->setText(" 0x12 typed ");
    clickButton(ui->bD1Export);
    EXPECT_EQ(clipboard().text(), " 0x12 typed ");
    EXPECT_EQ(ui->lStatus->text(), kCopied);
    // d1bm still equals a default-constructed value, so the copy did not import " 0x12 typed ".
    EXPECT_EQ(ui->d1bm, quillet::D1Bits{}); // not imported

    ui->d2Out->clear();
    // Seeding the clipboard first shows that copying the empty field overwrote it rather than
    // leaving it alone.
    clipboard().setText("old");
    clickButton(ui->bD2Export);
    EXPECT_EQ(clipboard().text(), "");
    EXPECT_EQ(ui->lStatus->text(), kCopied);

    clickButton(ui->bMtExport);
    EXPECT_EQ(clipboard().text(), ui->mtOUt->toPlainText());
}

// Imports drop surrounding whitespace, tabs and CR/LF included, before parsing, and rewrite the
// field in the selected format, binary here: 0x81 is 129 and shows as eight binary digits; 16385
// is 0x4001, shown as sixteen digits with bits 14 and 0 set.
TEST_F(MainWindowTest, ImportButtonsReadTheClipboardTrimmed)
{
    clipboard().setText("  \t0x81 \r\n");
    clickButton(ui->bD1Import);
    EXPECT_EQ(ui->d1Out->text(), "0b10000001");
    EXPECT_EQ(ui->lStatus->text(), kImported);

    clipboard().setText("\n16385\n");
    clickButton(ui->bD2Import);
    EXPECT_EQ(ui->d2Out->text(), "0b0100000000000001");

    // Line breaks among the commas are accepted as long as eight values remain.
    clipboard().setText("\r\n 0x00, 0x18, 0x24,\n0x42, 0x7E, 0x42,\n0x42, 0x00 \n");
    clickButton(ui->bMtImport);
    EXPECT_EQ(ui->lStatus->text(), kImported);
    EXPECT_EQ(ui->mtOUt->toPlainText().count("0b"), 8);
    // The second index is the row, so [1][4] lies in the fifth value, 0x7E.
    EXPECT_EQ(ui->mtbm[1][4], 1); // 0x7E lights columns 1 to 6 of row 4

    clipboard().clear(); // no text: D1 reads 0, the message still follows
    clickButton(ui->bD1Import);
    EXPECT_EQ(ui->d1bm, quillet::D1Bits{});
    EXPECT_EQ(ui->lStatus->text(), kImported);
}

// Filling the matrix first gives a known state, so a lit dot after the failed import shows the
// bits were left untouched.
TEST_F(MainWindowTest, RejectedMatrixTextKeepsMatrixAndField)
{
    clickButton(ui->bMtAll);
    const QString before = ui->mtOUt->toPlainText();
    clipboard().setText("1, 2, 3");
    clickButton(ui->bMtImport);
    EXPECT_EQ(ui->lStatus->text(), kMatrixError);
    EXPECT_EQ(ui->mtOUt->toPlainText(), before);
    EXPECT_EQ(ui->mtbm[4][4], 1);

    // Eight values followed by a trailing comma are rejected as well, here through Return in the
    // field instead of the import button.
    ui->mtOUt->setPlainText("1, 2, 3, 4, 5, 6, 7, 8,");
    pressKey(ui->mtOUt, Qt::Key_Return, "\r");
    EXPECT_EQ(ui->lStatus->text(), kMatrixError);
    EXPECT_EQ(ui->mtOUt->toPlainText(), "1, 2, 3, 4, 5, 6, 7, 8,"); // the user's text stays
    EXPECT_EQ(ui->mtbm[4][4], 1);

    clickButton(ui->bMtShftU); // any edit removes the message
    EXPECT_EQ(ui->lStatus->text(), "");
}

// With hex selected, each of Return, Enter and Line Feed confirms the field: "255" becomes 0xFF,
// "0b11" becomes 0x0003 with four digits for the 16-bit display, and decimal matrix values become
// two-digit hex.
TEST_F(MainWindowTest, ReturnLineFeedAndEnterImportTheFieldAndAreConsumed)
{
    ui->rgOutput->setSelectedIndex(1);
    struct Case {
        Qt::Key key;
        QString text;
    };
    // Line Feed is sent as Key_J carrying "\n", and Enter carries the control character 3 as its
    // text, so neither can be told apart from other keys by its text alone.
    const Case keys[] = {{Qt::Key_Return, "\r"}, {Qt::Key_Enter, QString(QChar(3))},
                         {Qt::Key_J, "\n"}};
    for (const Case &k : keys) {
        ui->d1Out->setText("255");
        // Presetting a message shows that confirming a field clears the status.
        ui->lStatus->setText(kCopied);
        pressKey(ui->d1Out, k.key, k.text);
        EXPECT_EQ(ui->d1Out->text(), "0xFF");
        EXPECT_EQ(ui->lStatus->text(), "");

        ui->d2Out->setText("0b11");
        pressKey(ui->d2Out, k.key, k.text);
        EXPECT_EQ(ui->d2Out->text(), "0x0003");

        ui->mtOUt->setPlainText("1,2,3,4,5,6,7,8");
        pressKey(ui->mtOUt, k.key, k.text);
        EXPECT_EQ(ui->mtOUt->toPlainText(), "0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08");
        // The key is consumed: it must not leave a newline in the QTextEdit.
        EXPECT_FALSE(ui->mtOUt->toPlainText().contains('\n'));
    }
}

// Ordinary keys are typed into the field and import nothing: after "123" d1bm is still all zero.
TEST_F(MainWindowTest, OtherKeysEditTheFieldAsUsual)
{
    ui->d1Out->setText("12");
    ui->d1Out->setFocus();
    pressKey(ui->d1Out, Qt::Key_3, "3");
    EXPECT_EQ(ui->d1Out->text(), "123");
    EXPECT_EQ(ui->d1bm, quillet::D1Bits{});

    ui->mtOUt->setPlainText("");
    pressKey(ui->mtOUt, Qt::Key_A, "a");
    EXPECT_EQ(ui->mtOUt->toPlainText(), "a");
}

// A format change rewrites every field from the stored masks, discarding typed text. Segment 0
// gives 0x01, segment 14 gives 0x4000, and dot (0,0) is the top left, the high bit of the first
// row, hence 0x80.
TEST_F(MainWindowTest, FormatChangeRewritesAllFieldsAndIsStored)
{
    click(d1Centre(0));
    click(d2Centre(14));
    click(dotCentre(0, 0));
    ui->d1Out->setText("typed");

    // The test relies on findChildren returning the radio buttons in index order: 1 is hex and 2
    // is decimal, as setSelectedIndex uses them elsewhere.
    auto *hex = ui->rgOutput->findChildren<QRadioButton *>().at(1);
    clickButton(hex);
    EXPECT_EQ(ui->d1Out->text(), "0x01");
    EXPECT_EQ(ui->d2Out->text(), "0x4000");
    EXPECT_EQ(ui->mtOUt->toPlainText(), "0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00");
    // The stored format is read back as a string here and as a float below, so both readers must
    // see the selected index.
    EXPECT_EQ(App::instance()->cfgDB->getStringValue("BMFORMAT", "absent"), "1");
    EXPECT_EQ(ui->d1bm[0], 1);

    auto *dec = ui->rgOutput->findChildren<QRadioButton *>().at(2);
    // Unlike an edit, a format change leaves the status message as it was.
    ui->lStatus->setText("kept");
    clickButton(dec);
    EXPECT_EQ(ui->d2Out->text(), "16384");
    EXPECT_EQ(ui->lStatus->text(), "kept");
    EXPECT_EQ(App::instance()->cfgDB->getSingleValue(preferencesschema::kFormat, -1), 2.0f);
}

// Each fill or clear button rewrites only its own field, so typed text in the other fields
// survives, while the status is cleared.
TEST_F(MainWindowTest, FillAndClearTouchOnlyTheirDisplay)
{
    ui->d2Out->setText("typed");
    ui->mtOUt->setPlainText("typed");
    ui->lStatus->setText("message");
    clickButton(ui->bD1All);
    EXPECT_EQ(ui->d1Out->text(), "0b11111111");
    EXPECT_EQ(ui->d2Out->text(), "typed");
    EXPECT_EQ(ui->mtOUt->toPlainText(), "typed");
    EXPECT_EQ(ui->lStatus->text(), "");

    ui->rgOutput->setSelectedIndex(1);
    clickButton(ui->bD2All);
    // Fifteen lit segments in hex give 0x7FFF; the pixel check shows the display was repainted as
    // well.
    EXPECT_EQ(ui->d2Out->text(), "0x7FFF");
    EXPECT_EQ(pixelAt(d2Centre(14)), kLitColour);
    clickButton(ui->bD2Clear);
    EXPECT_EQ(ui->d2Out->text(), "0x0000");
    clickButton(ui->bD1Clear);
    EXPECT_EQ(ui->d1Out->text(), "0x00");
}

// Shift held as the rotate button goes down turns the matrix counter-clockwise, also when the
// hand lets Shift go before Space comes up (which presses the button); Shift held when the
// button is pressed still counts, and a press remembers nothing for the next.
TEST_F(MainWindowTest, RotateTakesShiftHeldAsTheButtonGoesDownOrAsItIsPressed)
{
    // Decimal format lets the results be compared as plain numbers. Value 1 in the first row is
    // the top right dot: clockwise it ends at the bottom right, giving 1 in the last row, and
    // counter-clockwise at the top left, giving 128 in the first row.
    ui->rgOutput->setSelectedIndex(2);
    w->ImportMT("1, 0, 0, 0, 0, 0, 0, 0"); // the top right dot
    const char *clockwise = "0, 0, 0, 0, 0, 0, 0, 1";
    const char *counterClockwise = "128, 0, 0, 0, 0, 0, 0, 0";
    const struct {
        Qt::KeyboardModifiers down, up;
        const char *after; // from the top right dot
    } cases[] = {
        {Qt::ShiftModifier, Qt::NoModifier, counterClockwise},
        {Qt::NoModifier, Qt::ShiftModifier, counterClockwise},
        {Qt::ShiftModifier, Qt::ShiftModifier, counterClockwise},
        {Qt::NoModifier, Qt::NoModifier, clockwise},
    };
    for (const auto &c : cases) {
        // Naming the modifiers at press and release identifies the failing case.
        SCOPED_TRACE(std::to_string(c.down.toInt()) + " then " + std::to_string(c.up.toInt()));
        w->ImportMT("1, 0, 0, 0, 0, 0, 0, 0");
        // Space pressed holds the button down, and its release clicks it, so the two modifier
        // states are seen at separate moments.
        QTest::keyPress(ui->bMtRot, Qt::Key_Space, c.down);
        QTest::keyRelease(ui->bMtRot, Qt::Key_Space, c.up);
        EXPECT_EQ(ui->mtOUt->toPlainText(), c.after);
    }
    // The mouse too; and a press with Shift leaves none for the next.
    w->ImportMT("1, 0, 0, 0, 0, 0, 0, 0");
    QTest::mousePress(ui->bMtRot, Qt::LeftButton, Qt::ShiftModifier);
    QTest::mouseRelease(ui->bMtRot, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(ui->mtOUt->toPlainText(), counterClockwise);
    w->ImportMT("1, 0, 0, 0, 0, 0, 0, 0");
    // A plain click straight after a Shift press must turn clockwise, showing the Shift state is
    // not carried over.
    clickButton(ui->bMtRot);
    EXPECT_EQ(ui->mtOUt->toPlainText(), clockwise);
}

// Each step starts from the one before, so the order matters. Invert yields all 255, so the matrix
// starts empty. At the first rotate the empty top row becomes the right column and the empty left
// column becomes the top row, turning 127 into 254. The Shift rotate then undoes it.
TEST_F(MainWindowTest, MatrixButtons)
{
    ui->rgOutput->setSelectedIndex(2);
    struct Step {
        QPushButton *button;
        Qt::KeyboardModifiers modifiers;
        const char *after;
    };
    const Step steps[] = {
        {ui->bMtInvert, Qt::NoModifier, "255, 255, 255, 255, 255, 255, 255, 255"},
        {ui->bMtShftR, Qt::NoModifier, "127, 127, 127, 127, 127, 127, 127, 127"},
        {ui->bMtShftD, Qt::NoModifier, "0, 127, 127, 127, 127, 127, 127, 127"},
        {ui->bMtRot, Qt::NoModifier, "0, 254, 254, 254, 254, 254, 254, 254"},
        {ui->bMtRot, Qt::ShiftModifier, "0, 127, 127, 127, 127, 127, 127, 127"},
        {ui->bMtShftL, Qt::NoModifier, "0, 254, 254, 254, 254, 254, 254, 254"},
        {ui->bMtShftU, Qt::NoModifier, "254, 254, 254, 254, 254, 254, 254, 0"},
        {ui->bMtClear, Qt::NoModifier, "0, 0, 0, 0, 0, 0, 0, 0"},
        {ui->bMtAll, Qt::NoModifier, "255, 255, 255, 255, 255, 255, 255, 255"},
    };
    for (const Step &s : steps) {
        ui->lStatus->setText("message");
        clickButton(s.button, s.modifiers);
        // The tooltip names the failing button.
        EXPECT_EQ(ui->mtOUt->toPlainText(), s.after) << s.button->toolTip().toStdString();
        EXPECT_EQ(ui->lStatus->text(), "");
    }
}

// Control shortcuts in every field must behave as Qt's standard editing, never import a mask and
// leave the status alone.
TEST_F(MainWindowTest, EditingShortcutsWorkInEveryFieldAndImportNothing)
{
    // Real key events as X11 delivers them: with Ctrl held, the key text is the control
    // character (Ctrl+C is code 3, the code some toolkits give the keypad's Enter).
    struct Field {
        const char *name;
        QWidget *widget;
        QString typed; // a mask that would change the display if it were imported
        // These accessors let one loop drive both QLineEdit fields and the QTextEdit.
        std::function<QString()> text;
        std::function<QString()> selected;
        std::function<void()> selectAll;
        std::function<void()> deselect;
    };
    const auto lineField = [](const char *name, QLineEdit *field, const char *typed) {
        return Field{name,
                     field,
                     typed,
                     [field] { return field->text(); },
                     [field] { return field->selectedText(); },
                     [field] { field->selectAll(); },
                     [field] { field->deselect(); }};
    };
    const Field fields[] = {
        lineField("d1Out", ui->d1Out, "0x12"),
        lineField("d2Out", ui->d2Out, "0x0300"),
        {"mtOUt", ui->mtOUt, "1, 2, 3, 4, 5, 6, 7, 8", [this] { return ui->mtOUt->toPlainText(); },
         [this] { return ui->mtOUt->textCursor().selectedText(); },
         [this] { ui->mtOUt->selectAll(); },
         [this] {
             // QTextEdit has no deselect, so the selection is cleared on a copy of the cursor,
             // which is then set back.
             QTextCursor cursor = ui->mtOUt->textCursor();
             cursor.clearSelection();
             ui->mtOUt->setTextCursor(cursor);
         }},
    };
    struct Shortcut {
        const char *name;
        std::vector<std::pair<Qt::Key, char16_t>> keys; // pressed in turn, Ctrl held
        // When false, the field is deselected first, so the Ctrl+A case shows that the shortcut
        // itself made the selection.
        bool selectFirst;
        // What the field, the clipboard and the selection hold afterwards; "typed" stands for
        // the field's text before the keys.
        QString field, clipboard, selected;
    };
    // After Ctrl+X then Ctrl+Z the text is back, and the selection left by undo is not checked,
    // hence the null string.
    const Shortcut shortcuts[] = {
        {"Ctrl+C", {{Qt::Key_C, 3}}, true, "typed", "typed", "typed"},
        {"Ctrl+X", {{Qt::Key_X, 24}}, true, "", "typed", ""},
        {"Ctrl+V", {{Qt::Key_V, 22}}, true, "pasted", "pasted", ""},
        {"Ctrl+A", {{Qt::Key_A, 1}}, false, "typed", "pasted", "typed"},
        {"Ctrl+X then Ctrl+Z", {{Qt::Key_X, 24}, {Qt::Key_Z, 26}}, true, "typed", "typed", {}},
    };
    // Replaces the placeholder "typed" with the field's own typed text.
    const auto expand = [](const QString &expected, const QString &typed) {
        return expected == "typed" ? typed : expected;
    };
    for (const Field &field : fields) {
        for (const Shortcut &shortcut : shortcuts) {
            SCOPED_TRACE(std::string(field.name) + " " + shortcut.name);
            // Clearing all three displays zeroes every mask, so the checks below catch any import
            // the keys cause.
            for (QPushButton *clear : {ui->bD1Clear, ui->bD2Clear, ui->bMtClear})
                clickButton(clear);
            ui->lStatus->setText("kept");
            if (auto *line = qobject_cast<QLineEdit *>(field.widget))
                line->setText(field.typed);
            else
                ui->mtOUt->setPlainText(field.typed);
            // A known clipboard value makes the result of Ctrl+V, and the untouched clipboard
            // after Ctrl+A, recognisable.
            clipboard().setText("pasted");
            field.widget->setFocus(); // keys reach the field that has the focus
            if (shortcut.selectFirst)
                field.selectAll();
            else
                field.deselect();

            // Each key goes to the focused field with Ctrl held and its control character as the
            // text.
            for (const auto &[key, text] : shortcut.keys)
                QTest::sendKeyEvent(QTest::Click, field.widget, key, QString(QChar(text)),
                                    Qt::ControlModifier);

            EXPECT_EQ(field.text(), expand(shortcut.field, field.typed));
            EXPECT_EQ(clipboard().text(), expand(shortcut.clipboard, field.typed));
            if (!shortcut.selected.isNull()) {
                EXPECT_EQ(field.selected(), expand(shortcut.selected, field.typed));
            }
            EXPECT_EQ(ui->d1bm, quillet::D1Bits{}) << "imported";
            EXPECT_EQ(ui->d2bm, quillet::D2Bits{}) << "imported";
            EXPECT_EQ(ui->mtbm, quillet::MatrixBits{}) << "imported";
            EXPECT_EQ(ui->lStatus->text(), "kept");
        }
    }
}

TEST_F(MainWindowTest, ReturnEnterAndSpacePressTheFocusedButton)
{
    // Every button is a default button: in a plain window that means Return presses the one
    // with the focus, as Space does for any button.
    w->activateWindow();
    // The key checks depend on focus, so the test stops here if the window never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Return, Qt::NoModifier},
        {Qt::Key_Enter, Qt::KeypadModifier},
        {Qt::Key_Space, Qt::NoModifier},
    };
    for (const auto &[key, modifiers] : keys) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        // Clearing before each key means inverting lights every dot; if the key does not press the
        // button, mtbm[3][4] stays 0.
        clickButton(ui->bMtClear);
        // The focus is given as Tab navigation would give it.
        ui->bMtInvert->setFocus(Qt::TabFocusReason);
        QTest::keyClick(ui->bMtInvert, key, modifiers);
        EXPECT_EQ(ui->mtbm[3][4], 1) << "the matrix was not inverted";
    }
}
