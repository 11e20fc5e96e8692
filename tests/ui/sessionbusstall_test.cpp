// A session bus that takes connections and never answers: start-up waits on it half a second at
// most, still opens the window, and the signals still work, before and after it opens.
#include "store/preferencesschema.h"
#include "tests/support/silentbus.h"
#include "tests/ui/programrun.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

using namespace programrun;
using testsupport::SilentBus;

namespace {

class SessionBusStallTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bus.listening);
        ASSERT_TRUE(seedMasks(home.path()));
        QProcessEnvironment environment = environmentWith(home.path());
        environment.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromLocal8Bit(bus.address));
        program.setProcessEnvironment(environment);
        program.start(QUILLET_BINARY, {});
        ASSERT_TRUE(program.waitForStarted(10000));
    }

    // Waits (up to 20 s) until the program has connected to the bus: it is in its first steps,
    // before any window.
    bool waitUntilConnected()
    {
        const QDeadlineTimer deadline(20000);
        while (bus.watch().connected == 0 && !deadline.hasExpired() &&
               program.state() == QProcess::Running)
            QThread::usleep(500);
        return bus.watch().connected > 0;
    }

    QTemporaryDir home;
    QTemporaryDir busFolder;
    SilentBus bus{QDir(busFolder.path()).filePath("bus")};
    QProcess program;
};

TEST_F(SessionBusStallTest, WindowOpensAndTheMasksAreSavedAtTheEnd)
{
    ASSERT_TRUE(waitUntilWindowIsOpen(program));
    EXPECT_TRUE(endsWithZeroAfter(program, SIGTERM));
    EXPECT_EQ(storedValue(home.path(), preferencesschema::kD1), kSavedD1);
}

TEST_F(SessionBusStallTest, SignalWhileWaitingOnTheBusEndsTheProgram)
{
    while (!catchesSignal(program.processId(), SIGINT) && program.state() == QProcess::Running)
        QThread::usleep(200);
    EXPECT_TRUE(endsWithZeroAfter(program, SIGINT));
    EXPECT_EQ(storedValue(home.path(), preferencesschema::kD1), kSeededD1);
}

// The program's first step is to look for the bus, and every signal it can take by then must
// end it with status 0, not kill it.
TEST_F(SessionBusStallTest, SignalAsEarlyAsTheProgramLooksForTheBusEndsItWithZero)
{
    ASSERT_TRUE(waitUntilConnected());
    EXPECT_TRUE(endsWithZeroAfter(program, SIGTERM));
    EXPECT_EQ(storedValue(home.path(), preferencesschema::kD1), kSeededD1);
}

// The promise: start-up waits on a bus that does not answer half a second at most, and gives
// it up for the rest of the run.
TEST_F(SessionBusStallTest, StartUpWaitsOnTheSilentBusHalfASecondAtMost)
{
    ASSERT_TRUE(waitUntilConnected());
    QElapsedTimer waited;
    waited.start();
    const QDeadlineTimer deadline(20000);
    SilentBus::Activity activity = bus.watch();
    while (activity.closed < activity.connected && !deadline.hasExpired()) {
        QThread::usleep(500);
        activity = bus.watch();
    }
    EXPECT_LT(waited.elapsed(), 500);

    ASSERT_TRUE(waitUntilWindowIsOpen(program));
    EXPECT_EQ(bus.watch().connected, 1) << "the open window went back to the silent bus";
    EXPECT_TRUE(endsWithZeroAfter(program, SIGTERM));
}

} // namespace
