// A freshly opened main window over a private, initially empty preferences folder.
#pragma once

#include "tests/support/testsupport.h"
#include "tests/support/windowparts.h"
#include "ui/main.h"

#include <QColor>
#include <QPoint>

#include <memory>

#include <gtest/gtest.h>

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Closes the window the normal way (the masks are stored) and destroys it.
    void closeWindow();
    // Runs the application's opening again (a new store over the same folder), then the window.
    void openWindow();

    void click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void clickButton(QWidget *button, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void pressKey(QWidget *field, Qt::Key key, const QString &text = {});
    QColor pixelAt(QPoint at);

    QPoint d1Centre(int i) const;
    QPoint d2Centre(int i) const;
    QPoint dotCentre(int c, int r) const;

    testsupport::TempDataHome home;
    testsupport::MessageRecorder storeMessages;
    Main *w = nullptr;
    std::unique_ptr<WindowParts> ui; // the window's controls and state, while it is open
};

inline const QColor kLitColour(255, 0, 0);
inline const QColor kUnlitLight(219, 219, 219);
