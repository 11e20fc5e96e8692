// The output fields' context menu: opened by the right button, the Menu key and Shift+F10, it
// keeps Qt's own items and adds the copies; each copy puts the display's mask, as the display
// stands, on the clipboard and changes nothing else.
#include "tests/support/mainwindowfixture.h"

#include "app/app.h"
#include "app/classpreferences.h"
#include "store/preferencesschema.h"
#include "ui/radiogroup.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

QClipboard &clipboard()
{
    return *QApplication::clipboard();
}

QMenu *openMenu()
{
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// The items after the menu's last separator: the copies.
QStringList copyItems(const QMenu &menu)
{
    QStringList items;
    for (const QAction *action : menu.actions()) {
        if (action->isSeparator())
            items.clear();
        else
            items.append(action->text());
    }
    return items;
}

// Qt's own items carry their shortcut after a tab: "&Copy\tCtrl+C".
bool hasQtItem(const QMenu &menu, const QString &text)
{
    const auto actions = menu.actions();
    return std::any_of(actions.begin(), actions.end(), [&text](const QAction *action) {
        return action->text().section('\t', 0, 0) == text;
    });
}

const QStringList kD1Copies = {"Copy for MAX7219", "Copy for TM1637", "Copy for HT16K33",
                               "Copy active-low (common anode)", "Copy as C declaration"};
const QStringList kD2Copies = {"Copy for HT16K33", "Copy active-low (common anode)",
                               "Copy as C declaration"};
const QStringList kMatrixCopies = {"Copy for MAX7219", "Copy for HT16K33",
                                   "Copy active-low (common anode)", "Copy as C declaration"};

class CopyMenuTest : public MainWindowTest {
protected:
    // A right-button press on the field, delivered to the window as the platform delivers it.
    QMenu *rightClick(QWidget *field)
    {
        const QPoint inWindow = field->mapTo(w, field->rect().center());
        QTest::mousePress(w->windowHandle(), Qt::RightButton, Qt::NoModifier, inWindow);
        QMenu *menu = openMenu();
        QTest::mouseRelease(w->windowHandle(), Qt::RightButton, Qt::NoModifier, inWindow);
        return menu;
    }

    // Clicks the item, as a user does; the menu closes.
    void choose(QMenu *menu, const QString &item)
    {
        const auto actions = menu->actions();
        const auto action = std::find_if(actions.begin(), actions.end(),
                                         [&item](QAction *a) { return a->text() == item; });
        ASSERT_NE(action, actions.end()) << item.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                          menu->actionGeometry(*action).center());
        EXPECT_TRUE(QTest::qWaitFor([] { return openMenu() == nullptr; }))
            << "the menu stayed open";
    }

    void selectFormat(int index)
    {
        ui->rgOutput->setSelectedIndex(index);
        w->rgOutput_SelectionChanged(ui->rgOutput, index);
    }
};

} // namespace

TEST_F(CopyMenuTest, EachFieldOffersQtsItemsAndTheCopiesForItsDisplay)
{
    const std::pair<QWidget *, QStringList> fields[] = {
        {ui->d1Out, kD1Copies}, {ui->d2Out, kD2Copies}, {ui->mtOUt, kMatrixCopies}};
    for (const auto &[field, copies] : fields) {
        QMenu *menu = rightClick(field);
        ASSERT_NE(menu, nullptr) << field->objectName().toStdString();
        EXPECT_EQ(copyItems(*menu), copies);
        EXPECT_TRUE(hasQtItem(*menu, "&Copy")) << "Qt's own items are gone";
        EXPECT_TRUE(hasQtItem(*menu, "Select All"));
        const QPointer<QMenu> closed = menu;
        menu->close();
        ASSERT_TRUE(QTest::qWaitFor([] { return openMenu() == nullptr; }));
        // Closed is gone: a menu kept per right-click would pile up for the window's life.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(closed.isNull());
    }
}

TEST_F(CopyMenuTest, TheMenuKeyAndShiftF10OpenItUnderTheTextCursor)
{
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Menu, Qt::NoModifier},
                                                              {Qt::Key_F10, Qt::ShiftModifier}};
    const std::pair<QWidget *, QStringList> fields[] = {
        {ui->d1Out, kD1Copies}, {ui->d2Out, kD2Copies}, {ui->mtOUt, kMatrixCopies}};
    for (const auto &[key, modifiers] : keys) {
        for (const auto &[field, copies] : fields) {
            field->setFocus();
            const QString before = field == ui->mtOUt ? ui->mtOUt->toPlainText() : "";
            QTest::keyClick(field, key, modifiers);
            QMenu *menu = openMenu();
            ASSERT_NE(menu, nullptr) << key;
            EXPECT_EQ(copyItems(*menu), copies);
            const QRect fieldOnScreen(field->mapToGlobal(QPoint()), field->size());
            EXPECT_TRUE(fieldOnScreen.adjusted(0, 0, 0, 2).contains(menu->pos()))
                << "the menu opened away from the field";
            menu->close();
            ASSERT_TRUE(QTest::qWaitFor([] { return openMenu() == nullptr; }));
            if (field == ui->mtOUt) {
                EXPECT_EQ(ui->mtOUt->toPlainText(), before) << "the key reached the field";
            }
        }
    }
    // F10 alone is no menu key.
    QTest::keyClick(ui->d1Out, Qt::Key_F10);
    EXPECT_EQ(openMenu(), nullptr);

    // The menu key is the menu's: the field does not see it, so it goes no further.
    QKeyEvent menuKey(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier);
    menuKey.setAccepted(true);
    QApplication::sendEvent(ui->d2Out, &menuKey);
    EXPECT_TRUE(menuKey.isAccepted()) << "the field ignored the key, and its window saw it";
    ASSERT_NE(openMenu(), nullptr);
    openMenu()->close();
    ASSERT_TRUE(QTest::qWaitFor([] { return openMenu() == nullptr; }));
}

// The display as it stands, in the selected format and the item's wiring; the field keeps the
// typing it holds, and the displays, the undo history and the stored masks stay as they were.
TEST_F(CopyMenuTest, EachCopyPutsTheDisplaysMaskOnTheClipboardAndChangesNothingElse)
{
    w->ImportD1("0x3F");   // a 0
    w->ImportD2("0x0C3F"); // a slashed 0
    w->ImportMT("0x40,0x01,0x80,0,0,0,0,0x02");
    const quillet::DisplayMasks shown = ui->history.current();
    const std::size_t undoSteps = ui->history.undoSteps();
    classPreferences &prefs = *App::instance()->cfgDB;
    const QString storedD1 = prefs.getStringValue(preferencesschema::kD1, "none");
    const QString storedMatrix = prefs.getStringValue(preferencesschema::kMatrix, "none");

    struct Case {
        QWidget *field;
        int format;
        QString item, clipboard, status;
    };
    const Case cases[] = {
        {ui->d1Out, 1, "Copy for MAX7219", "0x7E", "Digit 1 mask copied for MAX7219."},
        {ui->d1Out, 0, "Copy for MAX7219", "0b01111110", "Digit 1 mask copied for MAX7219."},
        {ui->d1Out, 1, "Copy for TM1637", "0x3F", "Digit 1 mask copied for TM1637."},
        {ui->d1Out, 2, "Copy for HT16K33", "63", "Digit 1 mask copied for HT16K33."},
        {ui->d1Out, 1, "Copy active-low (common anode)", "0xC0",
         "Digit 1 mask copied active-low (common anode)."},
        {ui->d1Out, 1, "Copy as C declaration",
         "/* seg7, wiring editor, --format=hex */\nstatic const uint8_t seg7[] = { 0x3F };\n",
         "Digit 1 mask copied as a C declaration."},
        {ui->d2Out, 1, "Copy for HT16K33", "0x0C3F", "Digit 2 mask copied for HT16K33."},
        {ui->d2Out, 1, "Copy active-low (common anode)", "0x73C0",
         "Digit 2 mask copied active-low (common anode)."},
        {ui->d2Out, 0, "Copy as C declaration",
         "/* seg14, wiring editor, --format=bin */\n"
         "static const uint16_t seg14[] = { 0b0000110000111111 };\n",
         "Digit 2 mask copied as a C declaration."},
        {ui->mtOUt, 1, "Copy for MAX7219", "0x40, 0x01, 0x80, 0x00, 0x00, 0x00, 0x00, 0x02",
         "Matrix mask copied for MAX7219."},
        {ui->mtOUt, 1, "Copy for HT16K33", "0x01, 0x40, 0x80, 0x00, 0x00, 0x00, 0x00, 0x20",
         "Matrix mask copied for HT16K33."},
        {ui->mtOUt, 2, "Copy active-low (common anode)", "191, 254, 127, 255, 255, 255, 255, 253",
         "Matrix mask copied active-low (common anode)."},
        {ui->mtOUt, 2, "Copy as C declaration",
         "/* matrix, wiring editor, --format=dec */\n"
         "static const uint8_t matrix[] = { 64, 1, 128, 0, 0, 0, 0, 2 };\n",
         "Matrix mask copied as a C declaration."},
    };
    for (const Case &c : cases) {
        const std::string what = c.item.toStdString() + " in format " + std::to_string(c.format);
        selectFormat(c.format);
        // Typing the user has not confirmed: neither copied nor lost.
        if (auto *line = qobject_cast<QLineEdit *>(c.field))
            line->setText("12 typed");
        else
            ui->mtOUt->setPlainText("1, 2 typed");
        clipboard().setText("before");
        QMenu *menu = rightClick(c.field);
        ASSERT_NE(menu, nullptr) << what;
        choose(menu, c.item);
        EXPECT_EQ(clipboard().text(), c.clipboard) << what;
        EXPECT_EQ(ui->lStatus->text(), c.status) << what;
        const QString fieldText = c.field == ui->mtOUt ? ui->mtOUt->toPlainText()
                                                      : qobject_cast<QLineEdit *>(c.field)->text();
        EXPECT_EQ(fieldText, c.field == ui->mtOUt ? "1, 2 typed" : "12 typed") << what;
        EXPECT_EQ(quillet::masksOf(w->displayState()), shown) << what;
        EXPECT_EQ(ui->history.undoSteps(), undoSteps) << what;
        EXPECT_EQ(ui->history.current(), shown) << what;
    }
    EXPECT_EQ(prefs.getStringValue(preferencesschema::kD1, "none"), storedD1);
    EXPECT_EQ(prefs.getStringValue(preferencesschema::kMatrix, "none"), storedMatrix);
}

// The copy buttons keep their own message and copy the field's text as it stands.
TEST_F(CopyMenuTest, TheCopyButtonsAreUnchanged)
{
    w->ImportD1("0x3F");
    QMenu *menu = rightClick(ui->d1Out);
    ASSERT_NE(menu, nullptr);
    choose(menu, "Copy for MAX7219");
    ui->d1Out->setText("typed");
    clickButton(ui->bD1Export);
    EXPECT_EQ(clipboard().text(), "typed");
    EXPECT_EQ(ui->lStatus->text(), "Bitmask copied to clipboard.");
}
