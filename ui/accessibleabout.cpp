// The About dialog's interface: its title, its texts in order, the keys text, the focus.
#include "ui/accessibleabout.h"

#include "app/urllink.h"
#include "app/wabout.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

namespace {

// A text with no widget, read after the window's own; it lies along the window's bottom edge.
class KeysText : public QAccessibleInterface {
public:
    // The window is held through a QPointer, so every method below checks it first: once the About
    // window is deleted, isValid turns false and the rest answer empty or null.
    explicit KeysText(wAbout *about) : about(about) {}

    bool isValid() const override { return about; }
    // No QObject stands behind this text; it lives only as this interface.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return about ? about->windowHandle() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    // Its parent is the dialog's interface, which lists this text as its last child.
    QAccessibleInterface *parent() const override
    {
        return about ? QAccessible::queryAccessibleInterface(about) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QString::fromUtf8(AccessibleAbout::kKeys) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!about)
            return {};
        // A strip one pixel high and as wide as the window, along its last row, in screen
        // coordinates: a 300 by 200 window at the screen's origin gives a rect at y 199, size 300
        // by 1.
        return QRect(about->mapToGlobal(QPoint(0, about->height() - 1)), QSize(about->width(), 1));
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        // Hidden exactly when the window is hidden or gone.
        state.invisible = !about || !about->isVisible();
        state.readOnly = true;
        return state;
    }

private:
    QPointer<wAbout> about;
};

} // namespace

// Read by KeysText as its name, and by nothing else here.
const char AccessibleAbout::kKeys[] =
    "Keys: F6 moves from the controls into the displays and on to the next display, Shift+F6 "
    "back. In a display the arrows move, Home and End go to the first and the last segment or "
    "dot, Space toggles it, on the matrix Shift+Space sets its whole row and Ctrl+Space its "
    "whole column, and Escape goes back to the controls. Ctrl+Z undoes, Ctrl+Shift+Z or Ctrl+Y "
    "redoes. F1 opens this window; Escape closes it.";

AccessibleAbout::AccessibleAbout(wAbout *about) : QAccessibleWidget(about, QAccessible::Dialog) {}

AccessibleAbout::~AccessibleAbout()
{
    // The interface is registered only once keysText has been asked for, so there is nothing to
    // delete while keysId is still 0.
    if (keysId)
        QAccessible::deleteAccessibleInterface(keysId);
}

wAbout *AccessibleAbout::about() const
{
    return static_cast<wAbout *>(widget());
}

QAccessible::State AccessibleAbout::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.focusable = true;
    // The dialog reports the focus only while it is the active popup and none of its own controls
    // has the focus; once one of them has it, that control reports it instead.
    state.focused = QApplication::activePopupWidget() == about() &&
                    !about()->isAncestorOf(QApplication::focusWidget());
    return state;
}

QList<QWidget *> AccessibleAbout::readingOrder() const
{
    const wAbout &w = *about();
    return {w.AboutSt1, w.AboutSt2, w.AboutSt3, w.AboutSt4, w.AboutSt5, w.StaticLink1, w.lbBuilt};
}

QAccessibleInterface *AccessibleAbout::keysText() const
{
    // Made on the first call and registered with Qt, then found again through the cached id;
    // keysId is mutable so that const callers can do this.
    if (!keysId)
        keysId = QAccessible::registerAccessibleInterface(new KeysText(about()));
    return QAccessible::accessibleInterface(keysId);
}

int AccessibleAbout::childCount() const
{
    // One child more than the texts: the keys text, which comes last.
    return int(readingOrder().size()) + 1;
}

QAccessibleInterface *AccessibleAbout::child(int index) const
{
    const QList<QWidget *> texts = readingOrder();
    // The index just past the texts is the keys text's: with seven texts, index 7 gives the keys
    // text and 8 gives null.
    if (index < 0 || index > texts.size())
        return nullptr;
    return index == texts.size() ? keysText() : QAccessible::queryAccessibleInterface(texts[index]);
}

int AccessibleAbout::indexOfChild(const QAccessibleInterface *child) const
{
    if (!child)
        return -1;
    // Asking keysText here may register the keys text on this very call.
    if (child == keysText())
        return int(readingOrder().size());
    // Any interface whose object is not one of the texts, a null object among them, gives -1.
    return int(readingOrder().indexOf(qobject_cast<QWidget *>(child->object())));
}
