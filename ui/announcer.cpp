// Gathering an action's announcements, and telling them as one when the action is done.
#include "ui/announcer.h"

#include "ui/accessiblenews.h"
#include "ui/accessiblenotification.h"

#include <QAccessibleEvent>
#include <QWidget>

namespace {

// Each piece is a sentence of its own: a message keeps its full stop, the rest get one.
QString asSentences(const QStringList &pieces)
{
    QStringList sentences;
    for (const QString &piece : pieces) {
        const bool ended = piece.endsWith(QLatin1Char('.')) || piece.endsWith(QLatin1Char('!')) ||
                           piece.endsWith(QLatin1Char('?'));
        sentences.append(ended ? piece : piece + QLatin1Char('.'));
    }
    return sentences.join(QLatin1Char(' '));
}

} // namespace

Announcer::Announcer(QWidget *place) : where(place) {}

Announcer::~Announcer()
{
    if (notificationId)
        QAccessible::deleteAccessibleInterface(notificationId);
}

void Announcer::say(const QString &text, Announcement kind)
{
    if (text.isEmpty() || !where->isVisible() || !AccessibleNews::listening())
        return;
    const bool saysSo = text.startsWith(QLatin1String("error"), Qt::CaseInsensitive);
    gathered.append(kind == Announcement::Error && !saysSo ? QStringLiteral("Error: ") + text
                                                           : text);
    scheduleTelling();
}

void Announcer::welcome(const QString &message)
{
    if (pending || !told.isEmpty())
        return;
    say(message);
    say(greeting);
}

void Announcer::expect()
{
    if (AccessibleNews::listening())
        scheduleTelling();
}

QAccessibleInterface *Announcer::notification() const
{
    return notificationId ? QAccessible::accessibleInterface(notificationId) : nullptr;
}

void Announcer::scheduleTelling()
{
    // Told once control returns to the event loop: by then the action has said all it will.
    if (pending)
        return;
    pending = true;
    QMetaObject::invokeMethod(
        this, [this] { tell(); }, Qt::QueuedConnection);
}

void Announcer::tell()
{
    pending = false;
    QStringList pieces;
    pieces.swap(gathered);
    if (lastWords)
        pieces.append(lastWords());
    pieces.removeAll(QString());
    if (pieces.isEmpty() || !AccessibleNews::listening())
        return;
    told = asSentences(pieces);

    QAccessibleInterface *note = notification();
    if (!note) {
        notificationId = QAccessible::registerAccessibleInterface(new AccessibleNotification(this));
        note = notification();
        QAccessibleEvent made(note, QAccessible::ObjectCreated);
        AccessibleNews::tell(made);
    }
    // The new name first, for readers that keep names; then the showing they speak.
    QAccessibleEvent renamed(note, QAccessible::NameChanged);
    AccessibleNews::tell(renamed);
    QAccessibleEvent shown(note, QAccessible::ObjectShow);
    AccessibleNews::tell(shown);
}
