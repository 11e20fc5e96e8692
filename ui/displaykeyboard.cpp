// The displays' keyboard: F6 in and out, the arrows, Home, End, Space and Escape inside.
#include "ui/displaykeyboard.h"

#include "ui/elementfocusring.h"
#include "ui/main.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QShortcut>

using quillet::Step;

// Both shortcuts belong to the window, so F6 works wherever the focus is inside it; the event
// filter on the window sees its key presses and focus changes.
DisplayKeyboard::DisplayKeyboard(Main &window) : QObject(&window), window(window), elements(window)
{
    auto *forward = new QShortcut(QKeySequence(Qt::Key_F6), &window);
    connect(forward, &QShortcut::activated, this, [this] { nextDisplay(); });
    auto *backward = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6), &window);
    connect(backward, &QShortcut::activated, this, [this] { previousDisplay(); });
    window.installEventFilter(this);
}

void DisplayKeyboard::nextDisplay()
{
    // Forward through the displays: from outside to the first, from each to the next, and from the
    // last back out, so with three displays the fourth press leaves.
    if (!on)
        enter(quillet::kDisplays.front());
    else if (on->display != quillet::kDisplays.back())
        enter(quillet::kDisplays[indexOf(on->display) + 1]);
    else
        leave();
}

void DisplayKeyboard::previousDisplay()
{
    // The mirror of nextDisplay: from outside to the last display, and from the first back out.
    if (!on)
        enter(quillet::kDisplays.back());
    else if (on->display != quillet::kDisplays.front())
        enter(quillet::kDisplays[indexOf(on->display) - 1]);
    else
        leave();
}

void DisplayKeyboard::enter(quillet::Display display)
{
    // Re-enters at the element last focused in that display.
    focusElement({display, lastOn[indexOf(display)]});
}

void DisplayKeyboard::focusElement(DisplayElement element)
{
    // Before the shapes exist there is nothing to surround, so the request is dropped and the
    // focus stays where it was.
    if (!elements.built())
        return;
    // The control to return to is recorded only on first entry, so moving between displays keeps
    // the control that had the focus before F6; neither the window itself nor a control of another
    // window is kept.
    if (!on) {
        QWidget *focus = QApplication::focusWidget();
        returnTo = focus && focus != &window && focus->window() == &window ? focus : nullptr;
    }
    on = element;
    // Cleared on arrival by F6 or an explicit focus request; moveTo sets it for arrow, Home and
    // End moves.
    stepped = false;
    lastOn[indexOf(element.display)] = element.index;
    window.setFocus(Qt::ShortcutFocusReason); // before the news: focus first, then the element
    showRing();
    emit currentChanged();
}

void DisplayKeyboard::leave()
{
    if (!on)
        return;
    on.reset();
    if (ring)
        ring->hide();
    // Falls back to the first visible, enabled tab stop when no control was kept or the kept one
    // has since gone.
    QWidget *control = returnTo ? returnTo.data() : firstTabStop();
    returnTo = nullptr;
    if (control)
        control->setFocus(Qt::ShortcutFocusReason);
    emit currentChanged();
}

void DisplayKeyboard::moveTo(DisplayElement element)
{
    // Arriving at the element already current, as a step may at a display's edge, sends no news
    // and leaves stepped as it was.
    if (element == on)
        return;
    on = element;
    stepped = true;
    lastOn[indexOf(element.display)] = element.index;
    showRing();
    emit currentChanged();
}

void DisplayKeyboard::showRing()
{
    // The ring is drawn only while the window itself has the focus; it is made on first use as the
    // window's child.
    if (!on || !window.hasFocus())
        return;
    if (!ring)
        ring = new ElementFocusRing(&window);
    ring->surround(elements.shape(*on), elements.centre(*on));
}

QWidget *DisplayKeyboard::firstTabStop() const
{
    // The window's focus chain starts at the window itself.
    for (QWidget *w = window.nextInFocusChain(); w && w != &window; w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            return w;
    }
    return nullptr;
}

bool DisplayKeyboard::keyDown(const QKeyEvent &key)
{
    // Called only while an element is current, which the filter checks first.
    const int last = DisplayElements::count(on->display) - 1;
    switch (key.key()) {
    case Qt::Key_Left:
        moveTo(elements.afterStep(*on, Step::Left));
        return true;
    case Qt::Key_Right:
        moveTo(elements.afterStep(*on, Step::Right));
        return true;
    case Qt::Key_Up:
        moveTo(elements.afterStep(*on, Step::Up));
        return true;
    case Qt::Key_Down:
        moveTo(elements.afterStep(*on, Step::Down));
        return true;
    case Qt::Key_Home:
        moveTo({on->display, 0});
        return true;
    case Qt::Key_End:
        moveTo({on->display, last});
        return true;
    case Qt::Key_Space:
        // A held key repeats; a dot that flickered on and off would end up at random.
        if (!key.isAutoRepeat())
            elements.toggle(*on);
        return true;
    case Qt::Key_Escape:
        leave();
        return true;
    default:
        return false;
    }
}

bool DisplayKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    // With no element current, nothing is filtered and the window handles its keys as usual.
    if (watched != &window || !on)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        // Keys are taken only while the window itself has the focus; a key that keyDown does not
        // use passes on.
        return window.hasFocus() && keyDown(*static_cast<QKeyEvent *>(event));
    case QEvent::FocusIn:
        showRing(); // back from another window or a popover
        return false;
    case QEvent::FocusOut: {
        if (ring)
            ring->hide();
        // Another window or a popover took the focus for a while: the element stays meant.
        // Anything else (Tab, a click on a control) moved the focus on within the window.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            // The element is dropped and so is the recorded control, so the next F6 records
            // whatever then has the focus.
            on.reset();
            returnTo = nullptr;
            emit currentChanged();
        }
        return false;
    }
    default:
        return false;
    }
}
