// The pressable label's interface: its press action clicks it.
#include "ui/accessiblepressablelabel.h"

#include "ui/pressablelabel.h"

// Reports the label with the button role, so readers present it as something to press rather than
// as static text.
AccessiblePressableLabel::AccessiblePressableLabel(PressableLabel *label)
    : QAccessibleWidget(label, QAccessible::Button)
{
}

PressableLabel *AccessiblePressableLabel::label() const
{
    return static_cast<PressableLabel *>(widget());
}

QString AccessiblePressableLabel::text(QAccessible::Text t) const
{
    // The label's own text is the name only while no accessible name is set on the widget; a set
    // name, and every other kind of text, come from Qt's default.
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
        return label()->text();
    return QAccessibleWidget::text(t);
}

QStringList AccessiblePressableLabel::actionNames() const { return {pressAction()}; }

void AccessiblePressableLabel::doAction(const QString &actionName)
{
    // Any other action name does nothing.
    if (actionName == pressAction())
        label()->press();
}

// No key binding is reported for any action, press included.
QStringList AccessiblePressableLabel::keyBindingsForAction(const QString &) const { return {}; }
