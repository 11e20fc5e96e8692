// A pressable label as assistive technology sees it: a button named by its text.
#pragma once

#include <QAccessibleWidget>

class PressableLabel;

class AccessiblePressableLabel : public QAccessibleWidget {
public:
    explicit AccessiblePressableLabel(PressableLabel *label);

    QString text(QAccessible::Text t) const override;

    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
    QStringList keyBindingsForAction(const QString &actionName) const override;

private:
    PressableLabel *label() const;
};
