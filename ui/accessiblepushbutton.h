// One of the editor window's push buttons as assistive technology sees it.
#pragma once

#include <QAccessibleWidget>

class QPushButton;

// As Qt's own button interface, but never "default": the window flags every button a default
// button so that Return presses the one with the focus, yet in a window that is no dialog Return
// presses no button from elsewhere, and a reader that calls one the default misleads its user.
class AccessiblePushButton : public QAccessibleWidget {
public:
    explicit AccessiblePushButton(QPushButton *button);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    QPushButton *button() const;
};
