// The main-window fixture: open, close, click and look.
#include "tests/support/mainwindowfixture.h"

#include "app/app.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

void MainWindowTest::SetUp() { openWindow(); }

void MainWindowTest::TearDown()
{
    closeWindow();
    // The clipboard is shared by the whole test program, so it is emptied here; otherwise a mask
    // one test copied with an export button could be read by the next test's import.
    QApplication::clipboard()->clear();
}

void MainWindowTest::openWindow()
{
    App::instance()->Event_Opening();
    w = Main::instance();
    // Every WindowParts member is a reference into *w, so it is built only after w is set, and
    // closeWindow resets it before the window is deleted.
    ui = std::make_unique<WindowParts>(*w);
    // A failure here ends SetUp through ASSERT_TRUE and leaves w set, so TearDown still closes and
    // deletes the window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
}

void MainWindowTest::closeWindow()
{
    // With no open window there is nothing to do, so a test that already closed the window leaves
    // TearDown a no-op.
    if (!w)
        return;
    // close() runs first, while the window and ui both still exist; then ui goes before the delete
    // so none of its references outlives the object they point into.
    w->close();
    ui.reset();
    delete w;
    w = nullptr;
}

void MainWindowTest::click(QPoint at, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(w, Qt::LeftButton, modifiers, at);
}

void MainWindowTest::clickButton(QWidget *button, Qt::KeyboardModifiers modifiers)
{
    QTest::mouseClick(button, Qt::LeftButton, modifiers);
}

void MainWindowTest::pressKey(QWidget *field, Qt::Key key, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(field, &press);
}

// Grabs the whole window afresh on each call, so `at` is in window coordinates and the colour
// reflects what is painted now.
QColor MainWindowTest::pixelAt(QPoint at) { return w->grab().toImage().pixelColor(at); }

QPoint MainWindowTest::d1Centre(int i) const { return QPoint(ui->d1xoff[i], ui->d1yoff[i]); }

QPoint MainWindowTest::d2Centre(int i) const { return QPoint(ui->d2xoff[i], ui->d2yoff[i]); }

QPoint MainWindowTest::dotCentre(int c, int r) const
{
    // The matrix offset tables are indexed column first, then row.
    return QPoint(ui->mtxoff[c][r], ui->mtyoff[c][r]);
}
