// The default message sink is a modal box; tests swap in a recorder so nothing blocks.
#include "app/messagesink.h"

#include <QMessageBox>

namespace MessageSink {

namespace {

// At namespace scope, so it is made before main() and outlives anything that runs at exit().
Handler installedHandler;

Handler &currentHandler() { return installedHandler; }

void showMessageBox(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok);
    box.exec();
}

} // namespace

void show(const QString &text)
{
    if (currentHandler())
        currentHandler()(text);
    else
        showMessageBox(text);
}

Handler setHandler(Handler handler) { return std::exchange(currentHandler(), std::move(handler)); }

} // namespace MessageSink
