// A private X server (Xvfb) for tests that run the real program on a real display.
#pragma once

#include <QProcess>
#include <QSize>
#include <QString>

namespace testsupport {

// An X server of its own, on a display number it picks itself, for the object's lifetime.
// Started with -noreset: an X server resets when its last client disconnects and refuses
// connections while it does, so without it a probe of the server, or a program that came and
// went, could leave the next client facing "could not connect to display".
class VirtualScreen {
public:
    explicit VirtualScreen(QSize size);
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen &) = delete;
    VirtualScreen &operator=(const VirtualScreen &) = delete;

    // ":<number>"; empty when the server did not start (see isInstalled()).
    QString display() const { return number; }

    // Ends the server at once, as a crash or a log-out would; display() is empty afterwards.
    void kill();

    static bool isInstalled();

private:
    QProcess server;
    QString number;
};

} // namespace testsupport
