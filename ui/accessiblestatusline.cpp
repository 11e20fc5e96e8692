// The status line's interface: the status-bar role and the message as its name.
#include "ui/accessiblestatusline.h"

#include "ui/statusline.h"

AccessibleStatusLine::AccessibleStatusLine(StatusLine *line)
    : QAccessibleWidget(line, QAccessible::StatusBar)
{
}

QString AccessibleStatusLine::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return static_cast<const StatusLine *>(widget())->text();
    return QAccessibleWidget::text(t);
}
