// A session bus that takes connections and never answers: start-up still opens the window and
// the signals still work, before and after it opens.
#include "store/preferencesschema.h"
#include "tests/support/silentbus.h"
#include "tests/ui/programrun.h"

#include <QDeadlineTimer>
#include <QDir>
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

} // namespace
