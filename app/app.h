// The application object: start-up order, the shared preferences store and LED colours.
#pragma once

#include <QApplication>
#include <QColor>

#include <functional>
#include <memory>

class Shape;
class classPreferences;

// The LEDs' colours: lit, and unlit on a light or a dark desktop.
namespace ledcolour {
inline const QColor kLit{255, 0, 0};
inline const QColor kUnlitOnLight{219, 219, 219};
inline const QColor kUnlitOnDark{43, 43, 43};
} // namespace ledcolour

class App : public QApplication {
    Q_OBJECT
public:
    App(int &argc, char **argv);
    ~App() override;

    // The one application object (the program reaches it from every window).
    static App *instance();

    // Opens the preferences store (its messages come before any window), then picks the
    // unlit colour by the desktop's appearance. Runs once, before the main window exists.
    void Event_Opening();

    // Where the store that Event_Opening makes keeps its file; nothing is opened to tell.
    static QString preferencesFilePath();

    // Copies every property of `a` onto `b`; throws std::runtime_error
    // "a and b are of different types" (leaving `b` unchanged) when their kinds differ.
    static void CloneInto(const Shape &a, Shape &b);

    // "Built <date>, <time> using <compiler>", for the About window.
    QString getBuiltStr() const;

    std::unique_ptr<classPreferences> cfgDB;
    const QColor cSelected = ledcolour::kLit;
    QColor cDefault = ledcolour::kUnlitOnLight; // chosen by the desktop's appearance at opening

    // Asked once at opening; tests put a fixed answer here.
    std::function<bool()> isDarkAppearance;

private:
    void useProgramIcon();
};
