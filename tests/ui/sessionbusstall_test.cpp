// A session bus that takes connections and never answers: start-up still opens the window and
// the signals still work, before and after it opens.
#include "tests/ui/programrun.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace programrun;

namespace {

// Listens on a Unix socket and never accepts: connections queue up, and nothing is answered.
class SilentBus {
public:
    explicit SilentBus(const QString &path) : fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (fd < 0 || name.size() >= qsizetype(sizeof address.sun_path))
            return;
        std::copy(name.begin(), name.end(), address.sun_path);
        listening = ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
                    ::listen(fd, 16) == 0;
        this->address = "unix:path=" + name;
    }
    ~SilentBus()
    {
        if (fd >= 0)
            ::close(fd);
    }
    SilentBus(const SilentBus &) = delete;
    SilentBus &operator=(const SilentBus &) = delete;

    int fd;
    bool listening = false;
    QByteArray address;
};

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
    EXPECT_EQ(storedValue(home.path(), "d1Bitmask"), kSavedD1);
}

TEST_F(SessionBusStallTest, SignalWhileWaitingOnTheBusEndsTheProgram)
{
    while (!catchesSignal(program.processId(), SIGINT) && program.state() == QProcess::Running)
        QThread::usleep(200);
    EXPECT_TRUE(endsWithZeroAfter(program, SIGINT));
    EXPECT_EQ(storedValue(home.path(), "d1Bitmask"), kSeededD1);
}

} // namespace
