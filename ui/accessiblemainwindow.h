// What assistive technology sees of the editor window: its controls and its three displays.
#pragma once

#include "ui/displayelements.h"

#include <QAccessibleWidget>
#include <QPointer>

#include <array>
#include <vector>

class Main;

// The window's painted displays have no widgets of their own: this interface reports them as
// three more children, each a group of check boxes (AccessibleDisplay, AccessibleElement),
// before the window's widgets. Those interfaces are made when a client first asks for them and
// live as long as this one, which Qt makes only when assistive technology asks for the window.
//
// It also tells assistive technology what the window's own events do not: a segment or dot lit
// or darkened, and the keyboard moving among them.
class AccessibleMainWindow : public QAccessibleWidget {
public:
    explicit AccessibleMainWindow(Main *window);
    ~AccessibleMainWindow() override;

    // The window's interface while assistive technology listens (AccessibleNews); nullptr
    // otherwise, so that no interface is made for nobody.
    static AccessibleMainWindow *whileActive(Main *window);
    // The window's interface, made if need be.
    static AccessibleMainWindow *of(Main *window);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *focusChild() const override;

    // The interface of a display's group, and of one of its elements.
    QAccessibleInterface *display(quillet::Display display) const;
    QAccessibleInterface *element(DisplayElement element) const;

    // A checked-state change for every element a client has asked for whose light changed.
    void tellLightChanges();
    // The focus on the element the keyboard is on, if the window has the focus, after a
    // description change of every element a client knows whose description changed with it.
    void tellKeyboardFocus();

private:
    QList<QWidget *> childWidgets() const;

    QPointer<Main> editor;
    mutable std::array<QAccessible::Id, quillet::kDisplays.size()> displayIds{};
    // Per display, one id per element; 0 for an element no client has asked for yet.
    mutable std::array<std::vector<QAccessible::Id>, quillet::kDisplays.size()> elementIds;
};
