// A private X server (Xvfb) for tests that run the real program on a real display.
#pragma once

#include <QProcess>
#include <QSize>
#include <QString>

namespace testsupport {

// An X server of its own, on a display number it picks itself, for the object's lifetime.
// Started with -noreset: a server resets when its last client leaves and refuses connections
// meanwhile, so a probe that connected and left would race the program's own connection.
class VirtualScreen {
public:
    explicit VirtualScreen(QSize size);
    ~VirtualScreen();
    VirtualScreen(const VirtualScreen &) = delete;
    VirtualScreen &operator=(const VirtualScreen &) = delete;

    QString display; // ":<n>"; empty when the server did not start

private:
    void start(QSize size);
    void stop();
    bool answers() const;

    QProcess server;
};

} // namespace testsupport
