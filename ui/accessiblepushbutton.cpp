// A push button's interface: its name, pressed state and press action.
#include "ui/accessiblepushbutton.h"

#include <QPushButton>

AccessiblePushButton::AccessiblePushButton(QPushButton *button)
    : QAccessibleWidget(button, QAccessible::PushButton)
{}

QPushButton *AccessiblePushButton::button() const
{
    return static_cast<QPushButton *>(widget());
}

QString AccessiblePushButton::text(QAccessible::Text t) const
{
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        QString caption = button()->text();
        return caption.remove(QLatin1Char('&'));
    }
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessiblePushButton::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.pressed = button()->isDown(); // and no default state, which Qt's button reports
    return state;
}

QStringList AccessiblePushButton::actionNames() const
{
    QStringList names;
    if (widget()->isEnabled())
        names << pressAction();
    return names + QAccessibleWidget::actionNames();
}

void AccessiblePushButton::doAction(const QString &actionName)
{
    if (actionName == pressAction()) {
        if (widget()->isEnabled())
            button()->animateClick(); // shown pressed for a moment, as a key press shows it
        return;
    }
    QAccessibleWidget::doAction(actionName);
}
