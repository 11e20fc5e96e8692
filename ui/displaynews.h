// What a screen reader hears after an action changed the displays: their new masks.
#pragma once

#include "core/displaymodel.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <vector>

class Announcer;
class Main;

// Keeps the displays as a listener last heard of them, and the displays the action named, and
// gives the announcer its last words when the action is done: one announcement per action,
// however many times the action refreshed the displays. The window's opening is no news.
class DisplayNews : public QObject {
    Q_OBJECT
public:
    DisplayNews(Main &window, Announcer &announcer);
    ~DisplayNews() override;

    // The displays reached the screen changed; `selector` is the window's display selector. The
    // frames a playing animation shows are no news: its start and its stop are.
    void refreshed(qint64 selector);

private:
    QString lastWords();

    Main &window;
    QPointer<Announcer> announcer;
    quillet::DisplayState heard;
    std::vector<quillet::Display> named;
};
