// Starting and stopping a private Xvfb, and making sure it answers before a test uses it.
#include "tests/support/virtualscreen.h"

#include <QProcessEnvironment>

namespace testsupport {

namespace {
constexpr int kTimeoutMs = 15000;
} // namespace

VirtualScreen::VirtualScreen(QSize size)
{
    // Once, under the load of the whole suite, a program found no server on the display just
    // given: a server that does not answer a client is started afresh, once.
    for (int attempt = 0; attempt < 2 && display.isEmpty(); ++attempt) {
        start(size);
        if (!display.isEmpty() && !answers()) {
            stop();
            display.clear();
        }
    }
}

VirtualScreen::~VirtualScreen() { stop(); }

void VirtualScreen::start(QSize size)
{
    server.setStandardErrorFile(QProcess::nullDevice());
    server.start("Xvfb", {"-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0",
                          QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height())});
    if (server.waitForStarted(kTimeoutMs) && server.waitForReadyRead(kTimeoutMs))
        display = ":" + QString::fromLatin1(server.readLine().trimmed());
}

void VirtualScreen::stop()
{
    if (server.state() == QProcess::NotRunning)
        return;
    server.terminate();
    if (!server.waitForFinished(kTimeoutMs)) {
        server.kill();
        server.waitForFinished(kTimeoutMs);
    }
}

bool VirtualScreen::answers() const
{
    // xdpyinfo (x11-utils) connects and leaves; with -noreset that costs the server nothing.
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display);
    probe.setProcessEnvironment(environment);
    probe.setStandardOutputFile(QProcess::nullDevice());
    probe.setStandardErrorFile(QProcess::nullDevice());
    probe.start("xdpyinfo", {});
    if (!probe.waitForFinished(kTimeoutMs)) {
        probe.kill();
        probe.waitForFinished(kTimeoutMs);
        return false;
    }
    return probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

} // namespace testsupport
