// What a screen reader is told of its own accord, beyond the focus: the window's messages, its
// errors and what each action changed, gathered over one action and told once it is done.
#pragma once

#include "ui/announcement.h"

#include <QAccessible>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The words reach assistive technology as a notification, an object of the accessibility tree
// beneath `place` (the status line) that shows with each announcement: Orca and other readers
// speak such an object when it shows, wherever the focus is. Nothing is gathered, made or told
// while no assistive technology listens, nor before `place` first shows: the window's opening
// is no news.
class Announcer : public QObject {
    Q_OBJECT
public:
    explicit Announcer(QWidget *place);
    ~Announcer() override;
    Announcer(const Announcer &) = delete;
    Announcer &operator=(const Announcer &) = delete;

    // Adds `text` to what this action tells; an error is said to be one.
    void say(const QString &text, Announcement kind = Announcement::Message);
    // This action has news to tell at its end even if nothing is said before.
    void expect();
    // Asked once per announcement, when the action is done, for its last words (what the
    // displays became); empty for none.
    std::function<QString()> lastWords;
    // Said after the welcome.
    QString greeting;
    // The window is there for a listener: tells `message`, which its opening showed to no one,
    // and the greeting, unless something was told already.
    void welcome(const QString &message);

    // What the notification says: the last announcement told.
    QString text() const { return told; }
    // The notification's interface once an announcement made it; nullptr before.
    QAccessibleInterface *notification() const;
    QWidget *place() const { return where; }

private:
    void scheduleTelling();
    void tell();

    QWidget *where;
    QStringList gathered;
    bool pending = false;
    QString told;
    QAccessible::Id notificationId = 0;
};
