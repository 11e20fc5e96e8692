// The status line's interface: the status-bar role, the message as its name, the notification.
#include "ui/accessiblestatusline.h"

#include "ui/statusline.h"

AccessibleStatusLine::AccessibleStatusLine(StatusLine *line)
    : QAccessibleWidget(line, QAccessible::StatusBar)
{
}

StatusLine *AccessibleStatusLine::line() const
{
    return static_cast<StatusLine *>(widget());
}

QString AccessibleStatusLine::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return line()->text();
    return QAccessibleWidget::text(t);
}

int AccessibleStatusLine::childCount() const
{
    // The notification exists only after the announcer's first telling registers it, so until then
    // the status line reports no children.
    return line()->announcer().notification() ? 1 : 0;
}

QAccessibleInterface *AccessibleStatusLine::child(int index) const
{
    // Only index 0 maps to a child; while no notification exists, that index also yields nullptr.
    return index == 0 ? line()->announcer().notification() : nullptr;
}

int AccessibleStatusLine::indexOfChild(const QAccessibleInterface *child) const
{
    // Without the null check, a null child would match a missing notification and get index 0;
    // with it, both cases give -1.
    return child && child == line()->announcer().notification() ? 0 : -1;
}
