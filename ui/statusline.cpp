// Showing a message on the status line: fitted to the line, and told to assistive technology.
#include "ui/statusline.h"

#include "ui/accessiblenews.h"
#include "ui/textfit.h"

#include <QAccessibleEvent>

StatusLine::StatusLine(QWidget *parent) : QLabel(parent), announcements(this) {}

void StatusLine::setText(const QString &text, Announcement kind)
{
    const bool again = text == this->text();
    QLabel::setText(text); // tells of a changed text itself
    if (text.isEmpty())
        return; // an emptied line has no message to fit or tell
    if (isVisible())
        fitFontToText(this);
    if (again && AccessibleNews::listening()) {
        QAccessibleEvent shownAgain(this, QAccessible::NameChanged);
        AccessibleNews::tell(shownAgain);
    }
    announcements.say(text, kind);
}

void StatusLine::showEvent(QShowEvent *event)
{
    if (!text().isEmpty())
        fitFontToText(this);
    QLabel::showEvent(event);
}

bool StatusLine::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        announcements.welcome(text());
    return QLabel::event(event);
}
