// One segment or dot as assistive technology sees it: a check box, checked while lit.
#pragma once

#include "ui/displayelements.h"

#include <QAccessibleInterface>
#include <QPointer>

class Main;

// Its toggle action does exactly what a click on it does; its set-focus action puts the
// keyboard on it, as F6 and the arrows do. A dot of the matrix, whose name tells its row and
// column, describes its bit when the keyboard comes to the matrix, and not on every step within.
class AccessibleElement : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    AccessibleElement(Main *window, DisplayElement element);

    DisplayElement element() const { return shown; }
    // Whether it was lit, and its description, when a client was last told; the window's
    // interface keeps them.
    bool toldLit = false;
    QString toldDescription;

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    QAccessibleInterface *parent() const override;
    QAccessibleInterface *child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString &text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void *interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    bool steppedTo() const;

    QPointer<Main> editor;
    DisplayElement shown;
};
