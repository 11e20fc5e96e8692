// The factory Qt asks, class by class, for the interface of an object of ours.
#include "ui/accessiblefactory.h"

#include "app/urllink.h"
#include "app/wabout.h"
#include "ui/accessibleabout.h"
#include "ui/accessibleapplication.h"
#include "ui/accessiblemainwindow.h"
#include "ui/accessiblemaskfield.h"
#include "ui/accessiblenews.h"
#include "ui/accessiblepressablelabel.h"
#include "ui/accessiblepushbutton.h"
#include "ui/accessiblestatusline.h"
#include "ui/accessibleurllink.h"
#include "ui/main.h"
#include "ui/pressablelabel.h"
#include "ui/radiogroup.h"
#include "ui/statusline.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace {

// The editor's own push buttons and mask fields: Main's direct children of those kinds, which
// holds from the moment each is made, before the window has named them.
bool isEditorControl(const QObject *object)
{
    return qobject_cast<const Main *>(object->parent()) != nullptr;
}

// Qt asks with each class name of the object, the most derived first, and takes the first
// interface a factory gives; its own factory knows none of these classes.
QAccessibleInterface *interfaceFor(const QString &className, QObject *object)
{
    if (object == QCoreApplication::instance())
        return new AccessibleApplication;
    if (className == QLatin1String("Main"))
        return new AccessibleMainWindow(static_cast<Main *>(object));
    if (className == QLatin1String("StatusLine"))
        return new AccessibleStatusLine(static_cast<StatusLine *>(object));
    if (className == QLatin1String("PressableLabel"))
        return new AccessiblePressableLabel(static_cast<PressableLabel *>(object));
    if (className == QLatin1String("RadioGroup"))
        return new QAccessibleWidget(static_cast<RadioGroup *>(object), QAccessible::Grouping);
    if (className == QLatin1String("wAbout"))
        return new AccessibleAbout(static_cast<wAbout *>(object));
    if (className == QLatin1String("UrlLink"))
        return new AccessibleUrlLink(static_cast<UrlLink *>(object));
    if (!isEditorControl(object))
        return nullptr;
    if (className == QLatin1String("QPushButton"))
        return new AccessiblePushButton(static_cast<QPushButton *>(object));
    if (className == QLatin1String("QLineEdit") || className == QLatin1String("QTextEdit"))
        return new AccessibleMaskField(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

void accessiblefactory::install()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(interfaceFor);
        AccessibleNews::sift();
    }
    installed = true;
}
