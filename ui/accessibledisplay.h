// One display as assistive technology sees it: a named group of check boxes.
#pragma once

#include "core/display.h"

#include <QAccessibleInterface>
#include <QPointer>

class Main;

// "Digit 1, seven segments and point" and its eight segments, and so on. It has no widget of its
// own; the window's interface (AccessibleMainWindow) makes it and is its parent.
class AccessibleDisplay : public QAccessibleInterface {
public:
    AccessibleDisplay(Main *window, quillet::Display display);

    quillet::Display display() const { return shown; }

    bool isValid() const override;
    QObject *object() const override;
    QWindow *window() const override;
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;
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

private:
    QPointer<Main> editor;
    quillet::Display shown;
};
