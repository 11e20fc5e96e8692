// A kill, Ctrl+C or hang-up closes the real program normally: the masks are saved, status 0.
#include "app/app.h"
#include "app/classpreferences.h"
#include "tests/support/testsupport.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// True once the process has its own handler for `signalNumber` (read from /proc).
bool catchesSignal(qint64 pid, int signalNumber)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signalNumber - 1)) & 1;
    }
    return false;
}

} // namespace

class TerminationTest : public ::testing::TestWithParam<int> {};

TEST_P(TerminationTest, SignalRunsTheSavePassAndExitsWithZero)
{
    testsupport::TempDataHome home;
    {
        // Texts no save pass would write: only a save pass turns them into decimal text.
        classPreferences seed("Tovarin", "Quillet");
        seed.setStringValue("d1Bitmask", "0x81");
        seed.setStringValue("d2Bitmask", "0b11");
    }

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", home.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.start(QUILLET_BINARY, {});
    ASSERT_TRUE(program.waitForStarted(10000));

    const QDeadlineTimer ready(20000);
    while (!catchesSignal(program.processId(), GetParam()) && !ready.hasExpired())
        QThread::msleep(10);
    ASSERT_TRUE(catchesSignal(program.processId(), GetParam()));

    ::kill(static_cast<pid_t>(program.processId()), GetParam());
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);

    classPreferences stored("Tovarin", "Quillet");
    EXPECT_EQ(stored.getStringValue("d1Bitmask", ""), "129");
    EXPECT_EQ(stored.getStringValue("d2Bitmask", ""), "3");
    EXPECT_EQ(stored.getStringValue("mtBitmask", ""), "0, 0, 0, 0, 0, 0, 0, 0");
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP));
