// The link's interface: its text, its address and its press.
#include "ui/accessibleurllink.h"

#include "app/urllink.h"

#include <QKeySequence>
#include <QUrl>

AccessibleUrlLink::AccessibleUrlLink(UrlLink *link) : QAccessibleWidget(link, QAccessible::Link) {}

UrlLink *AccessibleUrlLink::link() const
{
    return static_cast<UrlLink *>(widget());
}

QString AccessibleUrlLink::text(QAccessible::Text t) const
{
    // The name is always the shown text, even when an accessible name has been set on the widget.
    if (t == QAccessible::Name)
        return link()->text();
    // Empty when the text is the address itself; a link whose text is "project site" is described
    // by its address.
    if (t == QAccessible::Description) // the address, where the text does not show it
        return link()->Url == link()->text() ? QString() : link()->Url;
    return QAccessibleWidget::text(t);
}

QAccessible::State AccessibleUrlLink::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // Marks the object as a link target on top of the widget's own state.
    state.linked = true;
    return state;
}

QStringList AccessibleUrlLink::actionNames() const
{
    // Press is listed first, ahead of the widget's own actions.
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void AccessibleUrlLink::doAction(const QString &actionName)
{
    // Opens the address directly through UrlLink::openUrl, without any click on the widget.
    if (actionName == pressAction())
        UrlLink::openUrl(QUrl(link()->Url));
    else
        QAccessibleWidget::doAction(actionName);
}

QStringList AccessibleUrlLink::keyBindingsForAction(const QString &actionName) const
{
    // The key is given in the platform's native wording, matching what the link's keyboard
    // handling is said to accept.
    if (actionName == pressAction())
        return {QKeySequence(Qt::Key_Return).toString(QKeySequence::NativeText)};
    return QAccessibleWidget::keyBindingsForAction(actionName);
}
