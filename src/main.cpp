// Quillet: starts the application object, then the one main window.
#include "app.h"

#include <QWidget>

int main(int argc, char *argv[])
{
    App app(argc, argv);
    app.Event_Opening();
    QWidget placeholder;
    placeholder.show();
    return app.exec();
}
