// A segment or dot: its name, bit, light, place, and the toggle a click makes.
#include "ui/accessibleelement.h"

#include "ui/accessiblemainwindow.h"
#include "ui/displaykeyboard.h"
#include "ui/main.h"

#include <QKeySequence>

// The window is held through a QPointer, so every method below checks it and falls back to an
// empty answer once the window is gone.
AccessibleElement::AccessibleElement(Main *window, DisplayElement element)
    : editor(window), shown(element)
{
}

// Valid only while the window lives: the QPointer turns null when the Main it points at is
// destroyed.
bool AccessibleElement::isValid() const { return editor; }

// An element has no QObject of its own; it exists only as part of the window's painted display.
QObject *AccessibleElement::object() const { return nullptr; }

QWindow *AccessibleElement::window() const { return editor ? editor->windowHandle() : nullptr; }

QAccessibleInterface *AccessibleElement::childAt(int, int) const { return nullptr; }

QAccessibleInterface *AccessibleElement::parent() const
{
    // The parent is the group of this element's display, reached through the window's interface,
    // which of() makes if there is none yet.
    AccessibleMainWindow *windowInterface = editor ? AccessibleMainWindow::of(editor) : nullptr;
    return windowInterface ? windowInterface->display(shown.display) : nullptr;
}

QAccessibleInterface *AccessibleElement::child(int) const { return nullptr; }

int AccessibleElement::childCount() const { return 0; }

int AccessibleElement::indexOfChild(const QAccessibleInterface *) const { return -1; }

QString AccessibleElement::text(QAccessible::Text t) const
{
    switch (t) {
    case QAccessible::Name:
        return DisplayElements::elementName(shown);
    case QAccessible::Description:
        // Empty while steppedTo() holds, so a step within the matrix tells only the name; in every
        // other case the full description is given.
        return steppedTo() ? QString() : DisplayElements::elementDescription(shown);
    default:
        return {};
    }
}

bool AccessibleElement::steppedTo() const
{
    const DisplayKeyboard *keyboard = editor ? editor->displayKeyboard() : nullptr;
    // True only for a matrix dot that the keyboard is on, while the window has the focus and the
    // keyboard's steppedHere() holds.
    return shown.display == quillet::Display::Matrix && keyboard && editor->hasFocus() &&
           keyboard->current() == shown && keyboard->steppedHere();
}

void AccessibleElement::setText(QAccessible::Text, const QString &) {}

QRect AccessibleElement::rect() const
{
    if (!editor)
        return {};
    const DisplayElements elements(*editor);
    if (!elements.built())
        return {};
    // The extent is in window coordinates; it is rounded out to whole pixels and moved to screen
    // coordinates, as clients expect. It is empty until the elements are built.
    const QRect extent = elements.extent(shown).toAlignedRect();
    return QRect(editor->mapToGlobal(extent.topLeft()), extent.size());
}

QAccessible::Role AccessibleElement::role() const { return QAccessible::CheckBox; }

QAccessible::State AccessibleElement::state() const
{
    QAccessible::State state;
    if (!editor)
        return state;
    state.invisible = !editor->isVisible();
    state.checkable = true;
    // Checked follows the light; tellLightChanges compares the same isLit() value with toldLit.
    state.checked = DisplayElements(*editor).isLit(shown);
    state.focusable = true;
    // Focused only while the window itself has the focus and the keyboard's current element is
    // this one.
    state.focused = editor->hasFocus() && editor->displayKeyboard() &&
                    editor->displayKeyboard()->current() == shown;
    return state;
}

void *AccessibleElement::interface_cast(QAccessible::InterfaceType type)
{
    // Only the action interface is offered; every other type gets nullptr.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                : nullptr;
}

QStringList AccessibleElement::actionNames() const
{
    return {toggleAction(), setFocusAction()};
}

void AccessibleElement::doAction(const QString &actionName)
{
    if (!editor)
        return;
    // An unknown action name does nothing, and set-focus does nothing while the window has no
    // display keyboard.
    if (actionName == toggleAction())
        DisplayElements(*editor).toggle(shown);
    else if (actionName == setFocusAction() && editor->displayKeyboard())
        editor->displayKeyboard()->focusElement(shown);
}

QStringList AccessibleElement::keyBindingsForAction(const QString &actionName) const
{
    // Only the toggle has a key binding, Space, given in the platform's native spelling; set-focus
    // and unknown names get none.
    if (actionName == toggleAction())
        return {QKeySequence(Qt::Key_Space).toString(QKeySequence::NativeText)};
    return {};
}
