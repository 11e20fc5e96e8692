// News to assistive technology: through Qt, or to a test's recorder.
#include "ui/accessiblenews.h"

#include <QAccessible>
#include <QAccessibleEvent>

std::function<void(QAccessibleEvent &)> AccessibleNews::recorder;

bool AccessibleNews::listening() { return recorder || QAccessible::isActive(); }

void AccessibleNews::tell(QAccessibleEvent &event)
{
    if (recorder)
        recorder(event);
    else
        QAccessible::updateAccessibility(&event);
}
