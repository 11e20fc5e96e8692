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
    QApplication::clipboard()->clear();
}

void MainWindowTest::openWindow()
{
    App::instance()->Event_Opening();
    w = Main::instance();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
}

void MainWindowTest::closeWindow()
{
    if (!w)
        return;
    w->close();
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

QColor MainWindowTest::pixelAt(QPoint at) { return w->grab().toImage().pixelColor(at); }

QPoint MainWindowTest::d1Centre(int i) const { return QPoint(w->d1xoff[i], w->d1yoff[i]); }

QPoint MainWindowTest::d2Centre(int i) const { return QPoint(w->d2xoff[i], w->d2yoff[i]); }

QPoint MainWindowTest::dotCentre(int c, int r) const
{
    return QPoint(w->mtxoff[c][r], w->mtyoff[c][r]);
}
