// The displays' news: the change since a listener last heard, in words from the core.
#include "ui/displaynews.h"

#include "core/changewords.h"
#include "ui/accessiblenews.h"
#include "ui/announcer.h"
#include "ui/main.h"

#include <algorithm>

using namespace quillet;

DisplayNews::DisplayNews(Main &window, Announcer &announcer)
    : QObject(&window), window(window), announcer(&announcer), heard(window.displayState())
{
    announcer.lastWords = [this] { return lastWords(); };
}

DisplayNews::~DisplayNews()
{
    if (announcer)
        announcer->lastWords = nullptr;
}

void DisplayNews::refreshed(qint64 selector)
{
    // Before the window shows (its opening restores the masks), and while no one listens,
    // there is no listener to tell: what the displays show is simply what was heard. So too for
    // the frames a playing animation shows: its start and its stop are the news.
    if (!window.isVisible() || !AccessibleNews::listening() || window.isPlaying()) {
        heard = window.displayState();
        return;
    }
    for (const Display display : kDisplays)
        if (selector == Main::selectorOf(display) &&
            std::find(named.begin(), named.end(), display) == named.end())
            named.push_back(display);
    announcer->expect();
}

QString DisplayNews::lastWords()
{
    const DisplayState now = window.displayState();
    const std::string words = changeWords(heard, now, named, window.outputFormat());
    heard = now;
    named.clear();
    return QString::fromStdString(words);
}
