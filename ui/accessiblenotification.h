// An announcement as assistive technology sees it: a notification beneath the status line.
#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class Announcer;

// It has no widget of its own; its announcer makes it and tells of it. Its name is the last
// announcement, and it shows from the first one on.
class AccessibleNotification : public QAccessibleInterface {
public:
    explicit AccessibleNotification(Announcer *announcer);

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

private:
    QPointer<Announcer> announcer;
};
