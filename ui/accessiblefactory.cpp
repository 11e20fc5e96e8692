// The factory Qt asks, class by class, for the interface of an object of ours.
#include "ui/accessiblefactory.h"

#include "ui/accessiblemainwindow.h"
#include "ui/accessiblepressablelabel.h"
#include "ui/accessiblestatusline.h"
#include "ui/main.h"
#include "ui/pressablelabel.h"
#include "ui/radiogroup.h"
#include "ui/statusline.h"

#include <QAccessible>

namespace {

// Qt asks with each class name of the object, the most derived first, and takes the first
// interface a factory gives; its own factory knows none of these classes.
QAccessibleInterface *interfaceFor(const QString &className, QObject *object)
{
    if (className == QLatin1String("Main"))
        return new AccessibleMainWindow(static_cast<Main *>(object));
    if (className == QLatin1String("StatusLine"))
        return new AccessibleStatusLine(static_cast<StatusLine *>(object));
    if (className == QLatin1String("PressableLabel"))
        return new AccessiblePressableLabel(static_cast<PressableLabel *>(object));
    if (className == QLatin1String("RadioGroup"))
        return new QAccessibleWidget(static_cast<RadioGroup *>(object), QAccessible::Grouping);
    return nullptr;
}

} // namespace

void accessiblefactory::install()
{
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(interfaceFor);
    installed = true;
}
