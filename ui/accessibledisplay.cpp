// A display's group: its name, its area on screen, its elements, and the field with its mask.
#include "ui/accessibledisplay.h"

#include "app/shape.h"
#include "ui/accessiblemainwindow.h"
#include "ui/accessibleelement.h"
#include "ui/displayelements.h"
#include "ui/main.h"

AccessibleDisplay::AccessibleDisplay(Main *window, quillet::Display display) : editor(window), shown(display)
{
}

// Valid only while the editor window lives; the QPointer turns null once it is deleted.
bool AccessibleDisplay::isValid() const { return editor; }

// The display has no QObject of its own; the editor window draws it.
QObject *AccessibleDisplay::object() const { return nullptr; }

QWindow *AccessibleDisplay::window() const { return editor ? editor->windowHandle() : nullptr; }

QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
AccessibleDisplay::relations(QAccessible::Relation match) const
{
    // The mask field sets the display when Return is pressed in it: it controls the display.
    QList<QPair<QAccessibleInterface *, QAccessible::Relation>> related;
    // Answers only when controllers are asked for, and then with this display's mask field.
    if (editor && (match & QAccessible::Controller)) {
        QWidget *field = DisplayElements(*editor).maskField(shown);
        related.append({QAccessible::queryAccessibleInterface(field), QAccessible::Controller});
    }
    return related;
}

// x and y are screen coordinates; they are mapped into the editor, and each element's shape is
// tested around its centre. The first element whose shape holds the point wins, and nothing is
// found before the elements are built.
QAccessibleInterface *AccessibleDisplay::childAt(int x, int y) const
{
    if (!editor)
        return nullptr;
    const DisplayElements elements(*editor);
    if (!elements.built())
        return nullptr;
    // The shapes' own hit test, which a click uses too.
    const QPoint at = editor->mapFromGlobal(QPoint(x, y));
    for (int i = 0; i < DisplayElements::count(shown); ++i) {
        const DisplayElement element{shown, i};
        if (elements.shape(element).contains(QPointF(at - elements.centre(element))))
            return child(i);
    }
    return nullptr;
}

QAccessibleInterface *AccessibleDisplay::parent() const
{
    return editor ? QAccessible::queryAccessibleInterface(editor) : nullptr;
}

QAccessibleInterface *AccessibleDisplay::child(int index) const
{
    // Elements are asked of the window's interface, not made here; with the editor gone, or
    // without that interface, the answer is null.
    AccessibleMainWindow *windowInterface = editor ? AccessibleMainWindow::of(editor) : nullptr;
    return windowInterface ? windowInterface->element({shown, index}) : nullptr;
}

int AccessibleDisplay::childCount() const { return DisplayElements::count(shown); }

int AccessibleDisplay::indexOfChild(const QAccessibleInterface *child) const
{
    // dynamic_cast makes an interface of another kind give -1, and so does an element of another
    // display.
    const auto *element = dynamic_cast<const AccessibleElement *>(child);
    return element && element->element().display == shown ? element->element().index : -1;
}

QString AccessibleDisplay::text(QAccessible::Text t) const
{
    return t == QAccessible::Name ? DisplayElements::displayName(shown) : QString();
}

void AccessibleDisplay::setText(QAccessible::Text, const QString &) {}

QRect AccessibleDisplay::rect() const
{
    if (!editor)
        return {};
    // The display's area in the editor's coordinates, moved to screen coordinates with its size
    // kept.
    const QRect area = DisplayElements(*editor).area(shown);
    return QRect(editor->mapToGlobal(area.topLeft()), area.size());
}

QAccessible::Role AccessibleDisplay::role() const { return QAccessible::Grouping; }

QAccessible::State AccessibleDisplay::state() const
{
    // Only invisibility is set, and it follows the editor window.
    QAccessible::State state;
    state.invisible = !editor || !editor->isVisible();
    return state;
}
