// Start-up order: the store first (its messages before any window), then the LED colours.
#include "app/app.h"

#include "app/buildstamp.h"
#include "app/classpreferences.h"
#include "app/controlstyle.h"
#include "app/programiconengine.h"
#include "app/shape.h"
#include "desktop/darkappearance.h"
#include "quilletconfig.h"
#include "store/preferenceslocation.h"

#include <QFont>
#include <QIcon>
#include <QLocale>
#include <QStyleFactory>

#include <stdexcept>
#include <typeinfo>

App::App(int &argc, char **argv) : QApplication(argc, argv), isDarkAppearance(desktopIsDark)
{
    setApplicationName(QString::fromUtf8(quillet::config::kProgramName));
    setApplicationVersion(QString::fromUtf8(quillet::config::kVersion));
    setDesktopFileName(QString::fromUtf8(quillet::config::kAppId));
    // The style chosen for this desktop (or with -style), with edges and focus made visible.
    setStyle(new ControlStyle(QStyleFactory::create(style()->name())));
    // Stems on whole pixels: smoothed, a thin caption like the "I" button's falls between two
    // pixel columns and never shows its colour. Set on the application's font, so that every
    // text shares one hinted font engine rather than loading a second one for the buttons.
    QFont standard = font();
    standard.setHintingPreference(QFont::PreferFullHinting);
    setFont(standard);
}

void App::useProgramIcon()
{
    // Window managers that do not match windows to launchers show this in the task bar. The
    // pictures are read only when the window system asks for them.
    setWindowIcon(QIcon(new ProgramIconEngine(ProgramIconEngine::shippedSizes())));
}

App::~App() = default;

App *App::instance() { return static_cast<App *>(QCoreApplication::instance()); }

void App::Event_Opening()
{
    cfgDB = std::make_unique<classPreferences>(QString::fromLatin1(kPreferencesFolderName),
                                               QString::fromLatin1(kPreferencesFileName));
    cDefault = isDarkAppearance() ? ledcolour::kUnlitOnDark : ledcolour::kUnlitOnLight;
    useProgramIcon();
}

void App::CloneInto(const Shape &a, Shape &b)
{
    if (typeid(a) != typeid(b))
        throw std::runtime_error("a and b are of different types");
    b.copyFrom(a);
}

QString App::getBuiltStr() const { return buildLabel(buildTimestamp(), QLocale()); }

QString App::preferencesFilePath()
{
    return ::preferencesFilePath(QString::fromLatin1(kPreferencesFolderName),
                                 QString::fromLatin1(kPreferencesFileName));
}
