// A stand-in for a screen reader in the window's tests: what the window tells assistive
// technology, recorded as it is told.
#pragma once

#include "ui/accessiblenews.h"

#include <QAccessible>
#include <QAccessibleEvent>
#include <QCoreApplication>
#include <QStringList>

#include <vector>

// One piece of news as a screen reader would receive it.
struct Heard {
    QAccessible::Event type;
    QAccessibleInterface *source;
    QAccessible::State changed; // for state changes
};

// For its lifetime, assistive technology listens, and the news the window sends of its own is
// recorded. (Qt's headless platforms have no accessibility bridge: what Qt itself sends, such
// as a label's new text, is heard over AT-SPI in atspi_test.cpp.)
class ListeningClient {
public:
    ListeningClient()
    {
        AccessibleNews::recorder = [this](QAccessibleEvent &event) {
            QAccessible::State changed;
            if (event.type() == QAccessible::StateChanged)
                changed = static_cast<QAccessibleStateChangeEvent &>(event).changedStates();
            QAccessibleInterface *source = event.accessibleInterface();
            heard.push_back({event.type(), source, changed});
            // A notification that shows is an announcement: its words as they are then.
            if (event.type() == QAccessible::ObjectShow && source &&
                source->role() == QAccessible::Notification)
                announced.append(source->text(QAccessible::Name));
        };
    }
    ~ListeningClient() { AccessibleNews::recorder = nullptr; }
    ListeningClient(const ListeningClient &) = delete;
    ListeningClient &operator=(const ListeningClient &) = delete;

    int count(QAccessible::Event type, const QAccessibleInterface *source) const
    {
        int n = 0;
        for (const Heard &event : heard)
            n += event.type == type && event.source == source;
        return n;
    }

    // The announcements made so far, once the actions before have ended (control has been
    // back in the event loop), and forgets them.
    QStringList takeAnnouncements()
    {
        QCoreApplication::sendPostedEvents();
        QStringList taken;
        taken.swap(announced);
        return taken;
    }

    std::vector<Heard> heard;
    QStringList announced;
};
