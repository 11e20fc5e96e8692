// A kill, Ctrl+C or hang-up closes the real program normally: the masks are saved, status 0.
// Before the window has opened there is nothing to save, and the same signals end it at once.
#include "store/preferencesschema.h"
#include "tests/ui/programrun.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

using namespace programrun;

namespace {

class TerminationTest : public ::testing::TestWithParam<int> {
protected:
    void start(const QProcessEnvironment &environment)
    {
        program.setProcessEnvironment(environment);
        program.start(QUILLET_BINARY, {});
        ASSERT_TRUE(program.waitForStarted(10000));
    }

    QTemporaryDir home;
    QProcess program;
};

TEST_P(TerminationTest, SignalRunsTheSavePassAndExitsWithZero)
{
    ASSERT_TRUE(seedMasks(home.path()));
    start(environmentWith(home.path()));
    ASSERT_TRUE(waitUntilWindowIsOpen(program));
    // The opening stores the masks as the window reads them; seeded again, only a save pass
    // at the end turns them back into the window's.
    ASSERT_TRUE(seedMasks(home.path()));
    ASSERT_EQ(storedValue(home.path(), preferencesschema::kD1), kSeededD1);

    EXPECT_TRUE(endsWithZeroAfter(program, GetParam()));
    EXPECT_EQ(storedValue(home.path(), preferencesschema::kD1), kSavedD1);
    EXPECT_EQ(storedValue(home.path(), preferencesschema::kD2), kSavedD2);
    EXPECT_EQ(storedValue(home.path(), preferencesschema::kMatrix), "0, 0, 0, 0, 0, 0, 0, 0");
}

// A start-up message box runs an event loop of its own; a request to end that arrives there
// must not just close the box and let the window open after it.
TEST_P(TerminationTest, SignalDuringAStartUpMessageBoxEndsTheProgramWithZero)
{
    // A folder where the file should be: "Error connecting to preferences file" waits for OK.
    const QString file = QDir(home.path()).filePath("Tovarin/Quillet.preferences");
    ASSERT_TRUE(QDir().mkpath(file));
    start(environmentWith(home.path()));
    const QDeadlineTimer boxShown(20000);
    while (!(catchesSignal(program.processId(), GetParam()) &&
             waitsInAnEventLoop(program.processId())) &&
           !boxShown.hasExpired())
        QThread::msleep(10);
    ASSERT_FALSE(windowIsOpen(program.processId()));

    EXPECT_TRUE(endsWithZeroAfter(program, GetParam()));
    EXPECT_TRUE(QDir(file).isEmpty());
    EXPECT_EQ(QDir(home.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"Tovarin"});
}

// Signals that arrive while the program is still starting, at any moment, end it with status 0
// and leave the masks as they were, or saved when the window had opened by then.
TEST_P(TerminationTest, SignalEarlyInStartUpEndsWithZeroAndLosesNothing)
{
    ASSERT_TRUE(seedMasks(home.path()));
    for (const int delayMs : {0, 5, 15, 40}) {
        SCOPED_TRACE(delayMs);
        start(environmentWith(home.path()));
        while (!catchesSignal(program.processId(), GetParam()) &&
               program.state() == QProcess::Running)
            QThread::usleep(200);
        QThread::msleep(delayMs);
        EXPECT_TRUE(endsWithZeroAfter(program, GetParam()));
        const QString d1 = storedValue(home.path(), preferencesschema::kD1);
        EXPECT_TRUE(d1 == kSeededD1 || d1 == kSavedD1) << d1.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, TerminationTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP));

} // namespace
