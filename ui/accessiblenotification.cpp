// The notification: the announcer's last words, where the status line is.
#include "ui/accessiblenotification.h"

#include "ui/announcer.h"

#include <QWidget>

// The announcer is held through a QPointer, so each method answers empty or null once it is gone.
AccessibleNotification::AccessibleNotification(Announcer *announcer) : announcer(announcer) {}

bool AccessibleNotification::isValid() const
{
    return announcer;
}

QObject *AccessibleNotification::object() const
{
    return nullptr;
}

QWindow *AccessibleNotification::window() const
{
    // The window is that of the announcer's place widget.
    return announcer ? announcer->place()->window()->windowHandle() : nullptr;
}

QAccessibleInterface *AccessibleNotification::childAt(int, int) const
{
    return nullptr;
}

QAccessibleInterface *AccessibleNotification::parent() const
{
    // The parent is the interface of the place widget, which Qt may make on this call.
    return announcer ? QAccessible::queryAccessibleInterface(announcer->place()) : nullptr;
}

QAccessibleInterface *AccessibleNotification::child(int) const
{
    return nullptr;
}

int AccessibleNotification::childCount() const
{
    return 0;
}

int AccessibleNotification::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

QString AccessibleNotification::text(QAccessible::Text t) const
{
    // Only the name carries text, the last announcement; every other kind of text is empty.
    return t == QAccessible::Name && announcer ? announcer->text() : QString();
}

void AccessibleNotification::setText(QAccessible::Text, const QString &) {}

QRect AccessibleNotification::rect() const
{
    if (!announcer)
        return {};
    const QWidget *place = announcer->place();
    // The rect covers the whole place widget, in screen coordinates.
    return QRect(place->mapToGlobal(QPoint(0, 0)), place->size());
}

QAccessible::Role AccessibleNotification::role() const
{
    return QAccessible::Notification;
}

QAccessible::State AccessibleNotification::state() const
{
    QAccessible::State state;
    // Invisible while there is no announcer, before the first announcement and while the place is
    // hidden.
    state.invisible = !announcer || announcer->text().isEmpty() || !announcer->place()->isVisible();
    return state;
}
