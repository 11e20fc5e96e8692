// The editor window's status line: where the window tells the user anything.
#pragma once

#include "ui/announcer.h"

#include <QLabel>

// A label that keeps every message whole in a font that fits (as the version label does) and
// announces each message to assistive technology, also one shown again, which a plain label
// keeps quiet about. Screen readers see it as a status bar, with its announcements beneath it.
class StatusLine : public QLabel {
    Q_OBJECT
public:
    explicit StatusLine(QWidget *parent = nullptr);

    // Hides QLabel::setText, which is not virtual: the window holds its status line as a
    // StatusLine, so every message it shows passes through here.
    void setText(const QString &text, Announcement kind = Announcement::Message);

    // What the window announces, its messages among it.
    Announcer &announcer() { return announcements; }
    const Announcer &announcer() const { return announcements; }

protected:
    // A message shown before the line is first shown is fitted then, once.
    void showEvent(QShowEvent *event) override;
    // A listener meets the window as it becomes active: the message of its opening, which no
    // one heard (assistive technology cannot listen before the program has started), is told
    // then, with the greeting, unless the listener has heard something already.
    bool event(QEvent *event) override;

private:
    Announcer announcements;
};
