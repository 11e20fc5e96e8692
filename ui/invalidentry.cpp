// The invalid mark: a child of the field while it lasts.
#include "ui/invalidentry.h"

#include "ui/accessiblenews.h"
#include "ui/fieldtext.h"

#include <QAccessibleEvent>
#include <QFocusEvent>
#include <QWidget>

namespace {

void tellDescriptionChanged(QWidget *field)
{
    if (!AccessibleNews::listening())
        return;
    QAccessibleEvent changed(field, QAccessible::DescriptionChanged);
    AccessibleNews::tell(changed);
}

} // namespace

InvalidEntry::InvalidEntry(QWidget *field, std::function<bool(const QString &)> takes)
    : QObject(field), field(field), takes(std::move(takes))
{
    field->installEventFilter(this);
    FieldText::onTextChanged(field, this, [this] { textChanged(); });
}

void InvalidEntry::mark(QWidget *field, std::function<bool(const QString &)> takes)
{
    if (isMarked(field))
        return; // marked already, and told so
    new InvalidEntry(field, std::move(takes));
    tellDescriptionChanged(field);
}

bool InvalidEntry::isMarked(const QWidget *field)
{
    return field->findChild<InvalidEntry *>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

bool InvalidEntry::eventFilter(QObject *, QEvent *event)
{
    // A menu or another window taking the focus for a while is no leaving.
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            unmark();
    }
    return false;
}

void InvalidEntry::textChanged()
{
    if (takes(FieldText(field).text()))
        unmark();
}

void InvalidEntry::unmark()
{
    QWidget *unmarked = field;
    field->removeEventFilter(this);
    disconnect(field, nullptr, this, nullptr);
    setParent(nullptr); // unmarked at once, for the news below
    deleteLater();
    tellDescriptionChanged(unmarked);
}
