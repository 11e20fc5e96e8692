// The virtual screen: Xvfb tells the display number it took on a pipe once it takes clients.
#include "tests/support/virtualscreen.h"

#include <QStandardPaths>

namespace testsupport {

namespace {

constexpr int kTimeoutMs = 20000;

} // namespace

VirtualScreen::VirtualScreen(QSize size)
{
    server.setStandardErrorFile(QProcess::nullDevice());
    server.start(QStringLiteral("Xvfb"),
                 {"-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0",
                  QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height())});
    if (!server.waitForStarted(kTimeoutMs))
        return;
    QByteArray written;
    while (!written.endsWith('\n') && server.waitForReadyRead(kTimeoutMs))
        written += server.readAllStandardOutput();
    if (!written.trimmed().isEmpty())
        number = ':' + QString::fromLatin1(written.trimmed());
}

VirtualScreen::~VirtualScreen()
{
    if (server.state() != QProcess::NotRunning) {
        server.terminate();
        if (!server.waitForFinished(kTimeoutMs))
            kill();
    }
}

void VirtualScreen::kill()
{
    server.kill();
    server.waitForFinished(kTimeoutMs);
    number.clear();
}

bool VirtualScreen::isInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty();
}

} // namespace testsupport
