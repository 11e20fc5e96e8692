// The status line as assistive technology sees it: a status bar whose name is its message, with
// the window's announcements beneath it.
#pragma once

#include <QAccessibleWidget>

class StatusLine;

class AccessibleStatusLine : public QAccessibleWidget {
public:
    explicit AccessibleStatusLine(StatusLine *line);

    QString text(QAccessible::Text t) const override;
    // Its one child, once the first announcement made it: the notification.
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    StatusLine *line() const;
};
