// The editor window's interface: its widgets, its three displays, and news of the displays.
#include "ui/accessiblemainwindow.h"

#include "ui/accessibledisplay.h"
#include "ui/accessibleelement.h"
#include "ui/accessiblenews.h"
#include "ui/displaykeyboard.h"
#include "ui/elementfocusring.h"
#include "ui/main.h"

#include <QAccessibleEvent>

namespace {

// The display groups come first, before the window's widgets, as they stand first on screen.
constexpr int kFirstWidget = int(quillet::kDisplays.size());

} // namespace

// One zeroed id slot per element of each display, sized by DisplayElements::count, so element()
// can index by display and element index; 0 marks an element not made yet.
AccessibleMainWindow::AccessibleMainWindow(Main *window)
    : QAccessibleWidget(window, QAccessible::Window), editor(window)
{
    for (const quillet::Display display : quillet::kDisplays)
        elementIds[indexOf(display)].assign(DisplayElements::count(display), 0);
}

// Each nonzero id was registered by display() or element(); zero slots were never made and are
// skipped.
AccessibleMainWindow::~AccessibleMainWindow()
{
    // Made here, so unmade here: nothing else knows them.
    for (const std::vector<QAccessible::Id> &ids : elementIds)
        for (const QAccessible::Id id : ids)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    for (const QAccessible::Id id : displayIds)
        if (id)
            QAccessible::deleteAccessibleInterface(id);
}

AccessibleMainWindow *AccessibleMainWindow::whileActive(Main *window)
{
    // Without a listener this returns nullptr rather than calling of(), which could make the
    // window's interface.
    return AccessibleNews::listening() ? of(window) : nullptr;
}

AccessibleMainWindow *AccessibleMainWindow::of(Main *window)
{
    // queryAccessibleInterface makes the interface through the installed factories if needed; the
    // dynamic_cast gives nullptr if Qt's interface for the window is of another class.
    return dynamic_cast<AccessibleMainWindow *>(QAccessible::queryAccessibleInterface(window));
}

QList<QWidget *> AccessibleMainWindow::childWidgets() const
{
    // As Qt lists a widget's children, less the focus ring, which only draws.
    QList<QWidget *> widgets;
    if (!editor)
        return widgets;
    for (QObject *child : editor->children()) {
        auto *widget = qobject_cast<QWidget *>(child);
        // Windows parented to Main, such as dialogs, and the focus ring are left out, so indices
        // here match child() and indexOfChild().
        if (widget && !widget->isWindow() && !qobject_cast<ElementFocusRing *>(widget))
            widgets.append(widget);
    }
    return widgets;
}

int AccessibleMainWindow::childCount() const
{
    // With the three displays, kFirstWidget is 3: a window with 5 listed widgets has 8 children, 0
    // to 2 the groups and 3 to 7 the widgets.
    return kFirstWidget + static_cast<int>(childWidgets().size());
}

QAccessibleInterface *AccessibleMainWindow::child(int index) const
{
    if (index < 0)
        return nullptr;
    if (index < kFirstWidget)
        return display(quillet::kDisplays[index]);
    const QList<QWidget *> widgets = childWidgets();
    const qsizetype at = index - kFirstWidget;
    // An index past the last widget gives nullptr.
    return at < widgets.size() ? QAccessible::queryAccessibleInterface(widgets[at]) : nullptr;
}

int AccessibleMainWindow::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // Display groups are known by their type; anything else is looked up by its widget, and -1
    // means it is no child of this window.
    if (const auto *group = dynamic_cast<const AccessibleDisplay *>(child))
        return int(indexOf(group->display()));
    const qsizetype at = childWidgets().indexOf(qobject_cast<QWidget *>(child->object()));
    return at < 0 ? -1 : kFirstWidget + static_cast<int>(at);
}

QAccessibleInterface *AccessibleMainWindow::childAt(int x, int y) const
{
    // Last first: the buttons at a digit's edge lie within its area and win over it.
    for (int i = childCount() - 1; i >= 0; --i) {
        // child() may make a group's interface on the way.
        QAccessibleInterface *candidate = child(i);
        if (candidate && !candidate->state().invisible && candidate->rect().contains(x, y))
            return candidate;
    }
    return nullptr;
}

QAccessibleInterface *AccessibleMainWindow::focusChild() const
{
    if (editor && editor->hasFocus() && editor->displayKeyboard()) {
        // While the window has the focus and the keyboard is on an element, that element is the
        // focus child; otherwise Qt's own answer stands.
        if (const std::optional<DisplayElement> on = editor->displayKeyboard()->current())
            return element(*on);
    }
    return QAccessibleWidget::focusChild();
}

QAccessibleInterface *AccessibleMainWindow::display(quillet::Display display) const
{
    if (!editor)
        return nullptr;
    // A reference into the mutable array lets this const method make the group once and reuse its
    // id afterwards.
    QAccessible::Id &id = displayIds[indexOf(display)];
    if (!id)
        id = QAccessible::registerAccessibleInterface(new AccessibleDisplay(editor, display));
    return QAccessible::accessibleInterface(id);
}

QAccessibleInterface *AccessibleMainWindow::element(DisplayElement element) const
{
    // The range check keeps the vector index below in bounds; a bad index gives nullptr.
    if (!editor || element.index < 0 || element.index >= DisplayElements::count(element.display))
        return nullptr;
    QAccessible::Id &id = elementIds[indexOf(element.display)][element.index];
    if (!id) {
        auto *made = new AccessibleElement(editor, element);
        // The told values start at the current state, so the first tellLightChanges or
        // tellKeyboardFocus does not report a change the client never saw.
        made->toldLit = DisplayElements(*editor).isLit(element);
        made->toldDescription = made->text(QAccessible::Description);
        id = QAccessible::registerAccessibleInterface(made);
    }
    return QAccessible::accessibleInterface(id);
}

void AccessibleMainWindow::tellLightChanges()
{
    if (!editor)
        return;
    const DisplayElements elements(*editor);
    for (const std::vector<QAccessible::Id> &ids : elementIds) {
        for (const QAccessible::Id id : ids) {
            // Every id in elementIds was registered from an AccessibleElement in element(), which
            // the static_cast relies on.
            auto *known = id ? static_cast<AccessibleElement *>(QAccessible::accessibleInterface(id))
                             : nullptr;
            if (!known)
                continue;
            const bool lit = elements.isLit(known->element());
            if (lit == known->toldLit)
                continue;
            known->toldLit = lit;
            // The event names only which state changed, the checked flag, not its new value.
            QAccessible::State checked;
            checked.checked = true;
            QAccessibleStateChangeEvent change(known, checked);
            AccessibleNews::tell(change);
        }
    }
}

void AccessibleMainWindow::tellKeyboardFocus()
{
    if (!editor)
        return;
    // Descriptions first, which follow the keyboard: a reader presents the focus with them.
    for (const std::vector<QAccessible::Id> &ids : elementIds) {
        for (const QAccessible::Id id : ids) {
            auto *known =
                id ? static_cast<AccessibleElement *>(QAccessible::accessibleInterface(id))
                   : nullptr;
            if (!known)
                continue;
            // Descriptions depend on steppedTo(), so they change as the keyboard moves, not only
            // with the light.
            const QString description = known->text(QAccessible::Description);
            if (description == known->toldDescription)
                continue;
            known->toldDescription = description;
            QAccessibleEvent changed(known, QAccessible::DescriptionChanged);
            AccessibleNews::tell(changed);
        }
    }
    // No focus news while the window lacks the focus or has no display keyboard.
    if (!editor->hasFocus() || !editor->displayKeyboard())
        return;
    const std::optional<DisplayElement> on = editor->displayKeyboard()->current();
    // element() may make the interface here if no client has asked for it yet.
    if (QAccessibleInterface *focused = on ? element(*on) : nullptr) {
        QAccessibleEvent focus(focused, QAccessible::Focus);
        AccessibleNews::tell(focus);
    }
}
