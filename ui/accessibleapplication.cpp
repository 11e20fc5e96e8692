// The application's windows: Qt's, then the open About windows.
#include "ui/accessibleapplication.h"

#include "app/wabout.h"

#include <QApplication>

QList<QWidget *> AccessibleApplication::openAboutWindows()
{
    // Built afresh on every call, so the count follows windows as they open and close; hidden
    // About windows are left out.
    QList<QWidget *> open;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (qobject_cast<wAbout *>(window) && window->isVisible())
            open.append(window);
    return open;
}

int AccessibleApplication::childCount() const
{
    return QAccessibleApplication::childCount() + int(openAboutWindows().size());
}

QAccessibleInterface *AccessibleApplication::child(int index) const
{
    const int ours = QAccessibleApplication::childCount();
    // Indices past Qt's own children go to the open About windows: with two of Qt's, index 2 is
    // the first About window, and an index past them all gives null.
    if (index < ours)
        return QAccessibleApplication::child(index);
    const QList<QWidget *> about = openAboutWindows();
    const qsizetype at = index - ours;
    return at < about.size() ? QAccessible::queryAccessibleInterface(about[at]) : nullptr;
}

int AccessibleApplication::indexOfChild(const QAccessibleInterface *child) const
{
    // About windows are looked for first; any other interface, or a null one, is left to Qt's own
    // lookup.
    const qsizetype at =
        child ? openAboutWindows().indexOf(qobject_cast<QWidget *>(child->object())) : -1;
    if (at < 0)
        return QAccessibleApplication::indexOfChild(child);
    return QAccessibleApplication::childCount() + int(at);
}
