// Quillet: the application object first, then the preferences and colours, then the window.
#include "app/app.h"
#include "app/terminationsignals.h"
#include "ui/main.h"

int main(int argc, char *argv[])
{
    App app(argc, argv);

    // A kill, Ctrl+C, a closed terminal or the session ending close the window like its
    // close button does, so the masks are saved and the program ends with status 0.
    TerminationSignals termination;
    const auto closeNormally = [] {
        QApplication::closeAllWindows();
        QCoreApplication::quit();
    };
    QObject::connect(&termination, &TerminationSignals::received, &app, closeNormally);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app, closeNormally);

    app.Event_Opening();
    Main::instance();
    return app.exec();
}
