// The status line as assistive technology sees it: a status bar whose name is its message.
#pragma once

#include <QAccessibleWidget>

class StatusLine;

class AccessibleStatusLine : public QAccessibleWidget {
public:
    explicit AccessibleStatusLine(StatusLine *line);

    QString text(QAccessible::Text t) const override;
};
