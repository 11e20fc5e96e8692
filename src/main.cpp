// Quillet: the start-up guards, the application object, the preferences and colours, the window.
#include "app/app.h"
#include "app/messagesink.h"
#include "core/displaymodel.h"
#include "desktop/activationtoken.h"
#include "desktop/sessionbus.h"
#include "desktop/singleinstance.h"
#include "desktop/terminationsignals.h"
#include "ui/accessiblefactory.h"
#include "ui/main.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

// With the portal query's own limit of as much again, start-up waits on the desktop bus half
// a second at most, whatever the bus does.
constexpr std::chrono::milliseconds kBusProbeBudget{250};

Main *openWindow = nullptr; // from the window's opening until the event loop ends

// Qt's X11 plugin calls exit() when the connection to the display breaks (the server ended, as
// at some log-outs), and the window never closes: its masks are saved here instead. The save
// pass needs no display; a message goes to standard error, since no box can show.
void saveOnUnexpectedExit()
{
    if (!openWindow || !openWindow->isVisible())
        return; // closed normally, and saved then
    MessageSink::setHandler(
        [](const QString &text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
    openWindow->CalculateMasks(Main::kSavePass);
}

// With the later start's activation token, if it gave one: Wayland raises a window only so.
void bringToFront(Main *window, const QByteArray &token)
{
    activationtoken::adopt(token);
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

int main(int argc, char *argv[])
{
    // A closed standard error (quillet 2>&1 | true) must not kill the program mid-work.
    std::signal(SIGPIPE, SIG_IGN);
    endAtOnceOnTermination();
    sessionbus::avoidIfSilent(kBusProbeBudget);

    App app(argc, argv);
    accessiblefactory::install(); // before a message box of the preferences could ask for one
    SingleInstance instance(App::preferencesFilePath());
    if (!instance.isFirst())
        return 0; // the copy already running shows its window instead

    // Once the window is open, a kill, Ctrl+C, a closed terminal or the session ending close it
    // like its close button does, so the masks are saved and the program ends with status 0.
    TerminationSignals termination;
    const auto closeNormally = [] {
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    };
    QObject::connect(&termination, &TerminationSignals::received, &app, closeNormally);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, closeNormally);

    app.Event_Opening();
    Main *window = Main::instance();
    QObject::connect(&instance, &SingleInstance::activationRequested, window,
                     [window](const QByteArray &token) { bringToFront(window, token); });
    openWindow = window;
    std::atexit(saveOnUnexpectedExit);
    termination.deliverFromNowOn();
    instance.listen(); // last: a listening copy is one whose signals save the masks

    const int status = app.exec();
    openWindow = nullptr;
    return status;
}
