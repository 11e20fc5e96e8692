// Undo and redo in the editor window, driven by real key events wherever the focus is.
#include "tests/support/mainwindowfixture.h"

#include "app/app.h"
#include "app/classpreferences.h"
#include "app/shape.h"
#include "core/displaymasks.h"
#include "store/preferencesschema.h"
#include "ui/radiogroup.h"
#include "ui/undokeys.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QWindow>

#include <functional>

using quillet::DisplayMasks;

namespace {

const QString kCopied = "Bitmask copied to clipboard.";
const QString kWelcome = "WELCOME!  Click on LED segments to toggle on or off.";

QClipboard &clipboard()
{
    return *QApplication::clipboard();
}

QString textOf(QWidget *field)
{
    if (auto *line = qobject_cast<QLineEdit *>(field))
        return line->text();
    return static_cast<QTextEdit *>(field)->toPlainText();
}

} // namespace

class UndoTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        w->activateWindow(); // the shortcuts answer in the active window only
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    // Keys go where a keyboard's go: to the window, which hands them to the focused control.
    void key(QKeyCombination combination)
    {
        QTest::keyClick(w->windowHandle(), combination.key(), combination.keyboardModifiers());
    }
    void undo() { key(Qt::CTRL | Qt::Key_Z); }
    void redo() { key(Qt::CTRL | Qt::SHIFT | Qt::Key_Z); }
    void redoY() { key(Qt::CTRL | Qt::Key_Y); }

    // Types into a field as a user does: focus, then one key per character.
    void type(QWidget *field, const QString &text)
    {
        field->setFocus();
        for (const QChar ch : text)
            QTest::keyClick(w->windowHandle(), ch.toLatin1());
    }
    // Replaces a field's whole text from the keyboard and confirms it with Return.
    void typeAndConfirm(QWidget *field, const QString &text)
    {
        field->setFocus();
        key(Qt::CTRL | Qt::Key_A);
        type(field, text);
        key(QKeyCombination(Qt::Key_Return));
    }

    DisplayMasks shown() const { return quillet::masksOf(w->displayState()); }
    std::size_t steps() const { return ui->history.undoSteps(); }

    // An uneven pattern on every display, so that each edit below changes something.
    void startFromAPattern()
    {
        w->ImportD1("0x35");
        w->ImportD2("0x1234");
        w->ImportMT("0x80, 0x40, 0x21, 0x00, 0x0F, 0x00, 0x18, 0x01");
    }
};

// Every kind of change is one step that undo takes back and both redo keys bring again, with
// the focus wherever the change left it.
TEST_F(UndoTest, EveryKindOfChangeIsOneStep)
{
    struct Change {
        const char *name;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"click a D1 segment", [&] { click(d1Centre(1)); }},
        {"click a D2 segment", [&] { click(d2Centre(9)); }},
        {"click a dot", [&] { click(dotCentre(5, 6)); }},
        {"Shift-click: a whole row", [&] { click(dotCentre(3, 5), Qt::ShiftModifier); }},
        {"Ctrl-click: a whole column", [&] { click(dotCentre(3, 5), Qt::ControlModifier); }},
        {"F on D1", [&] { clickButton(ui->bD1All); }},
        {"C on D1", [&] { clickButton(ui->bD1Clear); }},
        {"F on D2", [&] { clickButton(ui->bD2All); }},
        {"C on D2", [&] { clickButton(ui->bD2Clear); }},
        {"F on the matrix", [&] { clickButton(ui->bMtAll); }},
        {"C on the matrix", [&] { clickButton(ui->bMtClear); }},
        {"invert", [&] { clickButton(ui->bMtInvert); }},
        {"shift up", [&] { clickButton(ui->bMtShftU); }},
        {"shift down", [&] { clickButton(ui->bMtShftD); }},
        {"shift left", [&] { clickButton(ui->bMtShftL); }},
        {"shift right", [&] { clickButton(ui->bMtShftR); }},
        {"turn clockwise", [&] { clickButton(ui->bMtRot); }},
        {"turn counter-clockwise", [&] { clickButton(ui->bMtRot, Qt::ShiftModifier); }},
        {"import D1 from the clipboard",
         [&] {
             clipboard().setText("0x81");
             clickButton(ui->bD1Import);
         }},
        {"import D2 from the clipboard",
         [&] {
             clipboard().setText("32767");
             clickButton(ui->bD2Import);
         }},
        {"import the matrix from the clipboard",
         [&] {
             clipboard().setText("1, 2, 3, 4, 5, 6, 7, 8");
             clickButton(ui->bMtImport);
         }},
        {"typed import into D1", [&] { typeAndConfirm(ui->d1Out, "0xC3"); }},
        {"typed import into D2", [&] { typeAndConfirm(ui->d2Out, "b101"); }},
        {"typed import into the matrix", [&] { typeAndConfirm(ui->mtOUt, "8,7,6,5,4,3,2,1"); }},
    };
    for (const Change &change : changes) {
        startFromAPattern();
        const DisplayMasks before = shown();
        const QString d1Before = ui->d1Out->text();
        const QString mtBefore = ui->mtOUt->toPlainText();
        const std::size_t stepsBefore = steps();

        change.make();
        const DisplayMasks after = shown();
        ASSERT_NE(after, before) << change.name << " must change something for this test";
        EXPECT_EQ(steps(), stepsBefore + 1) << change.name;

        undo();
        EXPECT_EQ(shown(), before) << change.name;
        EXPECT_EQ(ui->d1Out->text(), d1Before) << change.name;
        EXPECT_EQ(ui->mtOUt->toPlainText(), mtBefore) << change.name;
        redo();
        EXPECT_EQ(shown(), after) << change.name << ": Ctrl+Shift+Z";
        undo();
        redoY();
        EXPECT_EQ(shown(), after) << change.name << ": Ctrl+Y";
        EXPECT_EQ(steps(), stepsBefore + 1) << change.name;
    }
}

// An action that leaves every display as it was adds no step: the next undo takes back the
// change before it.
TEST_F(UndoTest, AnActionThatChangesNothingIsNoStep)
{
    struct NoChange {
        const char *name;
        std::function<void()> make;
    };
    const NoChange noChanges[] = {
        {"C on a dark D2", [&] { clickButton(ui->bD2Clear); }},
        {"a click on the background", [&] { click(QPoint(315, 100)); }},
        {"F on a full D1, twice",
         [&] {
             clickButton(ui->bD1All);
             clickButton(ui->bD1All);
         }},
        {"importing the D1 mask shown",
         [&] {
             clipboard().setText(ui->d1Out->text());
             clickButton(ui->bD1Import);
         }},
        {"Return in the matrix field as it stands",
         [&] {
             ui->mtOUt->setFocus();
             key(QKeyCombination(Qt::Key_Return));
         }},
        {"a matrix text that is not eight values",
         [&] {
             clipboard().setText("1, 2, 3");
             clickButton(ui->bMtImport);
         }},
        {"copying a mask", [&] { clickButton(ui->bD1Export); }},
    };
    for (const NoChange &noChange : noChanges) {
        w->ImportD1("255");
        w->ImportD2("0");
        w->ImportMT("0,0,0,0,0,0,0,0");
        const DisplayMasks before = shown();
        click(dotCentre(2, 2));
        const DisplayMasks afterClick = shown();
        const std::size_t stepsAfterClick = steps();

        noChange.make();
        EXPECT_EQ(shown(), afterClick) << noChange.name;
        EXPECT_EQ(steps(), stepsAfterClick) << noChange.name;
        undo();
        EXPECT_EQ(shown(), before) << noChange.name << ": undo skipped the click";
    }
}

TEST_F(UndoTest, ANewChangeAfterUndoDropsTheRedoSteps)
{
    const DisplayMasks start = shown();
    click(d1Centre(0));
    const DisplayMasks one = shown();
    click(d1Centre(3));
    undo();
    clickButton(ui->bMtInvert);
    const DisplayMasks inverted = shown();

    redo();
    redoY();
    EXPECT_EQ(shown(), inverted); // the second click cannot come back
    undo();
    EXPECT_EQ(shown(), one);
    undo();
    EXPECT_EQ(shown(), start);
}

TEST_F(UndoTest, UndoEndsLikeEveryChange)
{
    click(d1Centre(0));
    clickButton(ui->bD2All);
    clickButton(ui->bD1Export);
    ASSERT_EQ(ui->lStatus->text(), kCopied);
    ui->d1Out->setText("typed, not confirmed"); // a field away from the focus

    undo(); // takes back F on D2
    EXPECT_EQ(ui->lStatus->text(), "");
    EXPECT_EQ(ui->d1Out->text(), "0b00000001");
    EXPECT_EQ(ui->d2Out->text(), "0b0000000000000000");
    EXPECT_EQ(ui->d2[0]->fillColor, kUnlitLight);
    EXPECT_EQ(pixelAt(d2Centre(0)), kUnlitLight);
    EXPECT_EQ(pixelAt(d1Centre(0)), kLitColour);

    redo();
    EXPECT_EQ(ui->d2[0]->fillColor, kLitColour);
    EXPECT_EQ(pixelAt(d2Centre(0)), kLitColour);
}

TEST_F(UndoTest, NothingBeforeTheOpeningStateAndNoMessageLost)
{
    EXPECT_EQ(ui->lStatus->text(), kWelcome);
    const DisplayMasks opened = shown();
    undo();
    redo();
    EXPECT_EQ(shown(), opened);
    EXPECT_EQ(ui->lStatus->text(), kWelcome); // nothing to undo or redo: nothing happened
    EXPECT_EQ(ui->mtOUt->toPlainText(), "0"); // the stored text, not yet recomputed
}

TEST_F(UndoTest, KeysWorkWhereverTheFocusIs)
{
    const auto radio = [&] { return ui->rgOutput->findChildren<QRadioButton *>().at(1); };
    const std::function<QWidget *()> places[] = {
        [&] { return ui->bMtRot; }, [&] { return radio(); },  [&] { return ui->d1Out; },
        [&] { return ui->d2Out; },  [&] { return ui->mtOUt; }, [] { return nullptr; },
    };
    for (const auto &place : places) {
        const DisplayMasks before = shown();
        click(dotCentre(4, 4));
        const DisplayMasks after = shown();
        QWidget *focus = place();
        if (focus)
            focus->setFocus();
        else
            w->setFocus(); // the window itself: no control has the focus
        const QString where = focus ? focus->metaObject()->className() : "window";

        undo();
        EXPECT_EQ(shown(), before) << where.toStdString();
        redo();
        EXPECT_EQ(shown(), after) << where.toStdString();
        undo();
        redoY();
        EXPECT_EQ(shown(), after) << where.toStdString();
    }
}

// While the focused field holds typing of its own, Ctrl+Z undoes the typing as a text field
// does; once it holds none, Ctrl+Z undoes the displays.
TEST_F(UndoTest, CtrlZUndoesTypingInTheFocusedFieldFirst)
{
    QWidget *fields[] = {ui->d1Out, ui->d2Out, ui->mtOUt};
    for (QWidget *field : fields) {
        const char *name = field->metaObject()->className();
        clickButton(ui->bMtAll);
        const DisplayMasks filled = shown();
        click(d1Centre(6));
        const DisplayMasks changed = shown();
        const QString written = textOf(field);

        type(field, "12");
        ASSERT_NE(textOf(field), written) << name;
        undo();
        EXPECT_EQ(textOf(field), written) << name << ": the typing is undone";
        EXPECT_EQ(shown(), changed) << name << ": the displays are not";

        undo();
        EXPECT_EQ(shown(), filled) << name << ": then the last display change";
        EXPECT_TRUE(field->hasFocus()) << name;
    }
}

// The rule above rests on this: every write of the program (setText in the single-line fields,
// setPlainText in the matrix field) clears the field's own undo and redo.
TEST_F(UndoTest, TheProgramsWritesClearAFieldsOwnUndoAndRedo)
{
    struct Field {
        QWidget *widget;
        std::function<bool()> undoable, redoable;
    };
    const Field fields[] = {
        {ui->d1Out, [&] { return ui->d1Out->isUndoAvailable(); },
         [&] { return ui->d1Out->isRedoAvailable(); }},
        {ui->d2Out, [&] { return ui->d2Out->isUndoAvailable(); },
         [&] { return ui->d2Out->isRedoAvailable(); }},
        {ui->mtOUt, [&] { return ui->mtOUt->document()->isUndoAvailable(); },
         [&] { return ui->mtOUt->document()->isRedoAvailable(); }},
    };
    for (const Field &field : fields) {
        const char *name = field.widget->metaObject()->className();
        type(field.widget, "12");
        ASSERT_TRUE(field.undoable()) << name;
        click(QPoint(315, 100)); // rewrites all three fields
        EXPECT_FALSE(field.undoable()) << name;

        type(field.widget, "3");
        undo();
        ASSERT_TRUE(field.redoable()) << name;
        w->CalculateMasks(Main::kAllDisplays);
        EXPECT_FALSE(field.redoable()) << name;
        EXPECT_FALSE(field.undoable()) << name;
    }
}

TEST_F(UndoTest, TypingConfirmedOrLeftBehindIsNotTheFieldsToUndo)
{
    const DisplayMasks start = shown();
    const QString d2Start = ui->d2Out->text();
    click(d1Centre(0));
    type(ui->d2Out, "77");
    ui->bMtRot->setFocus(); // the typing stays behind in a field without the focus
    undo();
    EXPECT_EQ(shown(), start);
    EXPECT_EQ(ui->d2Out->text(), d2Start); // rewritten, as after any change

    typeAndConfirm(ui->d1Out, "0x0F"); // Return imports: the field shows the program's text
    ASSERT_NE(shown(), start);
    ASSERT_TRUE(ui->d1Out->hasFocus());
    undo();
    EXPECT_EQ(shown(), start);

    // A rejected matrix text stays in the field as typed: its typing is still the field's.
    click(dotCentre(0, 0));
    const DisplayMasks dot = shown();
    const QString matrixShown = ui->mtOUt->toPlainText();
    typeAndConfirm(ui->mtOUt, "1,2");
    ASSERT_EQ(ui->mtOUt->toPlainText(), "1,2");
    undo();
    EXPECT_EQ(shown(), dot);
    EXPECT_NE(ui->mtOUt->toPlainText(), "1,2");
    while (ui->mtOUt->document()->isUndoAvailable()) // the select-all and the typing
        undo();
    EXPECT_EQ(ui->mtOUt->toPlainText(), matrixShown);
    EXPECT_EQ(shown(), dot);
    undo();
    EXPECT_EQ(shown(), start);
}

// Redo in a field with typing of its own redoes that typing, and never throws the typing away
// for a display state; a field the program has rewritten leaves redo to the displays.
TEST_F(UndoTest, RedoInAFieldRedoesItsTypingAndNeverOverwritesIt)
{
    QWidget *fields[] = {ui->d1Out, ui->d2Out, ui->mtOUt};
    for (QWidget *field : fields) {
        const char *name = field->metaObject()->className();
        const DisplayMasks start = shown();
        click(d2Centre(2));
        const DisplayMasks changed = shown();
        undo();
        const QString written = textOf(field);

        type(field, "9");
        const QString typed = textOf(field);
        redo();
        EXPECT_EQ(textOf(field), typed) << name << ": the typing stays";
        EXPECT_EQ(shown(), start) << name;

        undo();
        EXPECT_EQ(textOf(field), written) << name;
        redoY();
        EXPECT_EQ(textOf(field), typed) << name << ": the typing comes back";
        EXPECT_EQ(shown(), start) << name;

        click(QPoint(315, 100)); // rewrites every field and changes no display
        redo();
        EXPECT_EQ(shown(), changed) << name << ": the display step was kept";
        undo();
    }
}

TEST_F(UndoTest, TheFormatIsNoPartOfTheState)
{
    click(d1Centre(0));
    const std::size_t stepsBefore = steps();
    clickButton(ui->rgOutput->findChildren<QRadioButton *>().at(1)); // Hex
    EXPECT_EQ(steps(), stepsBefore);
    EXPECT_EQ(ui->d1Out->text(), "0x01");

    undo(); // takes back the click, not the format
    EXPECT_EQ(ui->d1bm[0], 0);
    EXPECT_EQ(ui->rgOutput->selectedIndex(), 1);
    EXPECT_EQ(ui->d1Out->text(), "0x00");
    EXPECT_EQ(ui->d2Out->text(), "0x0000");
    EXPECT_EQ(ui->mtOUt->toPlainText(), "0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00");
    redo();
    EXPECT_EQ(ui->d1Out->text(), "0x01");
    EXPECT_EQ(App::instance()->cfgDB->getSingleValue(preferencesschema::kFormat, -1), 1.0f);
}

TEST_F(UndoTest, AThousandStepsAreKeptAndTheOldestGoFirst)
{
    // Thousands of full repaints would take seconds and show nothing this test looks at.
    w->setUpdatesEnabled(false);
    constexpr int kChanges = 1005;
    for (int n = 1; n <= kChanges; ++n) {
        clipboard().setText(QString::number(n));
        clickButton(ui->bD2Import);
    }
    ASSERT_EQ(ui->d2Out->text(), QString("0b%1").arg(kChanges, 16, 2, QChar('0')));

    for (int n = 0; n < 1000; ++n)
        undo();
    EXPECT_EQ(quillet::d2Mask(ui->d2bm), 5u); // the oldest state kept
    undo();
    EXPECT_EQ(quillet::d2Mask(ui->d2bm), 5u);
    for (int n = 0; n < 1000; ++n)
        redoY();
    EXPECT_EQ(quillet::d2Mask(ui->d2bm), static_cast<unsigned>(kChanges));
    w->setUpdatesEnabled(true);
}

TEST_F(UndoTest, ClosingStoresTheStateAfterUndos)
{
    clickButton(ui->bD1All);
    click(dotCentre(0, 0));
    clickButton(ui->bD2All);
    undo();
    undo();

    closeWindow();
    EXPECT_EQ(App::instance()->cfgDB->getStringValue(preferencesschema::kD1, ""), "255");
    EXPECT_EQ(App::instance()->cfgDB->getStringValue(preferencesschema::kD2, ""), "0");
    EXPECT_EQ(App::instance()->cfgDB->getStringValue(preferencesschema::kMatrix, ""),
              "0, 0, 0, 0, 0, 0, 0, 0");

    openWindow();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const DisplayMasks reopened = shown();
    EXPECT_EQ(reopened, (DisplayMasks{255, 0, {}}));
    undo(); // the restored masks are the first state of the new run
    EXPECT_EQ(shown(), reopened);
    EXPECT_EQ(ui->lStatus->text(), kWelcome);
}

// The platform's themes differ: X11's redo is Ctrl+Shift+Z alone, Windows' Ctrl+Y. Both redo
// here whatever the platform offers, each once, and the platform's own keys stay.
TEST(UndoKeysTest, BothRedoKeysAndCtrlZWhateverThePlatformOffers)
{
    using Keys = QList<QKeySequence>;
    const auto text = [](const Keys &keys) { return QKeySequence::listToString(keys); };
    const QKeySequence ctrlZ(Qt::CTRL | Qt::Key_Z), ctrlShiftZ(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
        ctrlY(Qt::CTRL | Qt::Key_Y), altBackspace(Qt::ALT | Qt::Key_Backspace);
    const std::pair<Keys, Keys> redoCases[] = {
        {{}, {ctrlShiftZ, ctrlY}},
        {{ctrlShiftZ}, {ctrlShiftZ, ctrlY}},
        {{ctrlY}, {ctrlY, ctrlShiftZ}},
        {{ctrlY, ctrlShiftZ}, {ctrlY, ctrlShiftZ}},
        {{altBackspace}, {altBackspace, ctrlShiftZ, ctrlY}},
    };
    for (const auto &[platform, expected] : redoCases)
        EXPECT_EQ(text(UndoKeys::redoKeys(platform)), text(expected))
            << text(platform).toStdString();
    EXPECT_EQ(text(UndoKeys::undoKeys({})), text({ctrlZ}));
    EXPECT_EQ(text(UndoKeys::undoKeys({altBackspace})), text({altBackspace, ctrlZ}));
    EXPECT_EQ(text(UndoKeys::undoKeys({ctrlZ})), text({ctrlZ}));

    EXPECT_TRUE(UndoKeys::redoKeys().contains(ctrlY));
    EXPECT_TRUE(UndoKeys::redoKeys().contains(ctrlShiftZ));
}
