// News to assistive technology: through Qt, or to a test's recorder; Qt's own news sifted.
#include "ui/accessiblenews.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QApplication>
#include <QPointer>
#include <QWidget>

std::function<void(QAccessibleEvent &)> AccessibleNews::recorder;

namespace {

// The object of the last focus news a reader heard.
QPointer<QObject> toldFocus;

void siftQtNews(QAccessibleEvent *event);

// Qt hands news to the platform only while no handler is installed: stand aside for one piece.
void passOn(QAccessibleEvent *event)
{
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&siftQtNews);
}

void siftQtNews(QAccessibleEvent *event)
{
    if (AccessibleNews::passes(*event))
        passOn(event);
}

} // namespace

bool AccessibleNews::listening() { return recorder || QAccessible::isActive(); }

void AccessibleNews::tell(QAccessibleEvent &event)
{
    if (recorder)
        recorder(event);
    else
        QAccessible::updateAccessibility(&event);
}

void AccessibleNews::sift()
{
    QAccessible::installUpdateHandler(&siftQtNews);
}

bool AccessibleNews::passes(const QAccessibleEvent &event)
{
    switch (event.type()) {
    case QAccessible::Focus:
        toldFocus = event.object();
        return true;
    case QAccessible::StateChanged:
        // While a popover or menu holds the keyboard, the window beneath it is not activated
        // anew, whatever the window system says: a reader would leave the popover for it.
        return !(static_cast<const QAccessibleStateChangeEvent &>(event).changedStates().active &&
                 QApplication::activePopupWidget());
    case QAccessible::TextSelectionChanged: {
        const auto *field = qobject_cast<const QWidget *>(event.object());
        return !field || (field->hasFocus() && toldFocus == field);
    }
    default:
        return true;
    }
}
