// Editing the displays from the keyboard, beside the window's Tab order.
#pragma once

#include "ui/displayelements.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <optional>

class ElementFocusRing;
class Main;
class QKeyEvent;

// F6 takes the focus from the controls to digit 1, F6 again to the next display, and from the
// matrix back to the control that had it; Shift+F6 goes the other way. A display is entered at
// the element the keyboard last left there (the first, the first time). The Tab order of the
// controls is left as it is: the displays are not Tab stops.
//
// While a display has the focus, the window itself holds Qt's focus and this object keeps
// which element is meant: the arrow keys move to the nearest element that way, Home and End to
// the first and the last, Space toggles the element exactly as a click does (so with Shift or
// Ctrl held a dot sets its row or column), and Escape goes back to the control. A ring drawn
// around the element shows where the keyboard is.
class DisplayKeyboard : public QObject {
    Q_OBJECT
public:
    explicit DisplayKeyboard(Main &window);

    // The element the keyboard is on, while a display has the focus.
    std::optional<DisplayElement> current() const { return on; }
    // Whether the keyboard came to the current element by a step within its display (an arrow,
    // Home, End), not from elsewhere.
    bool steppedHere() const { return stepped; }

    // F6 and Shift+F6.
    void nextDisplay();
    void previousDisplay();
    // Puts the focus on `element`, from wherever it was.
    void focusElement(DisplayElement element);
    // Escape: back to the control that had the focus before the displays.
    void leave();

signals:
    // The keyboard moved to another element, or left the displays.
    void currentChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyDown(const QKeyEvent &key);
    void enter(quillet::Display display);
    void moveTo(DisplayElement element);
    void showRing();
    QWidget *firstTabStop() const;

    Main &window;
    DisplayElements elements;
    std::optional<DisplayElement> on;
    bool stepped = false;
    // Per display, the element the keyboard was last on.
    std::array<int, quillet::kDisplays.size()> lastOn{};
    QPointer<QWidget> returnTo;
    ElementFocusRing *ring = nullptr; // made when the keyboard first enters a display
};
