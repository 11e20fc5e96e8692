// The session-bus probe against buses of the test's own: silent, answering, hanging up, absent.
#include "desktop/bushandshake.h"
#include "desktop/sessionbus.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace std::chrono_literals;
using sessionbus::Probe;

namespace {

// The three ways the fake socket treats a client.
enum class Behaviour { NeverAccepts, Answers, HangsUp };

// A Unix socket that plays a bus: it never takes the connection, or takes it and then answers
// the first request or hangs up.
class FakeBus {
public:
    FakeBus(const QByteArray &name, bool abstract, Behaviour behaviour)
        : fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // An abstract name starts after a leading nul in sun_path, which is why it is copied one
        // byte further in.
        const int offset = abstract ? 1 : 0;
        std::copy(name.begin(), name.end(), address.sun_path + offset);
        // The length counts only the bytes used, because an abstract name would otherwise take in
        // the trailing zeros: a 20-byte abstract name gives the path offset plus 21.
        const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + name.size());
        // On failure, listening stays false and no thread starts.
        if (::bind(fd, reinterpret_cast<sockaddr *>(&address), length) != 0 || ::listen(fd, 4) != 0)
            return;
        listening = true;
        // A bus that never accepts has no thread, so its clients wait in the listen queue of four.
        if (behaviour != Behaviour::NeverAccepts)
            server = std::thread([this, behaviour] { serveOnce(behaviour); });
    }
    ~FakeBus()
    {
        // Joining before closing keeps the server thread from polling a closed descriptor; the
        // thread ends after one client or after 10 s without one.
        if (server.joinable())
            server.join();
        ::close(fd);
    }
    FakeBus(const FakeBus &) = delete;
    FakeBus &operator=(const FakeBus &) = delete;

    bool listening = false;

private:
    void serveOnce(Behaviour behaviour) const
    {
        pollfd entry{fd, POLLIN, 0};
        if (::poll(&entry, 1, 10000) != 1)
            return;
        const int client = ::accept(fd, nullptr, nullptr);
        if (client < 0)
            return;
        if (behaviour == Behaviour::Answers) {
            char request[128];
            // The reply goes out only after a request arrives, and MSG_NOSIGNAL stops a client
            // that has already gone from raising SIGPIPE.
            if (::recv(client, request, sizeof request, 0) > 0) {
                const char reply[] = "OK 1234deadbeef\r\n";
                ::send(client, reply, sizeof reply - 1, MSG_NOSIGNAL);
            }
        }
        ::close(client);
    }

    int fd;
    std::thread server;
};

class SessionBusProbeTest : public ::testing::Test {
protected:
    QByteArray socketPath(const char *name) const
    {
        return QFile::encodeName(QDir(folder.path()).filePath(name));
    }

    QTemporaryDir folder;
    // The folder is declared first, so it exists when its path is put into XDG_RUNTIME_DIR for the
    // life of each test.
    testsupport::ScopedEnvironmentVariable runtime{"XDG_RUNTIME_DIR",
                                                   QFile::encodeName(folder.path())};
};

TEST_F(SessionBusProbeTest, TellsSilentFromAnsweringFromAbsentBuses)
{
    // The process id keeps abstract names of parallel runs apart, since the abstract namespace has
    // no folders.
    const QByteArray abstractName = "quillet-probe-test-" + QByteArray::number(::getpid());
    FakeBus silent(socketPath("silent"), false, Behaviour::NeverAccepts);
    FakeBus answering(socketPath("answering"), false, Behaviour::Answers);
    FakeBus hangingUp(socketPath("hanging up"), false, Behaviour::HangsUp);
    FakeBus abstractAnswering(abstractName, true, Behaviour::Answers);
    // The blanks, one of them at the end, are matched by %20 escapes in the address.
    FakeBus silentWithBlanks(socketPath("silent bus "), false, Behaviour::NeverAccepts);
    ASSERT_TRUE(silent.listening && answering.listening && hangingUp.listening &&
                abstractAnswering.listening && silentWithBlanks.listening);

    struct Case {
        const char *name;
        QByteArray address;
        Probe expected;
    };
    // A socket that is missing or hangs up is NotReached; an address the probe cannot parse, or
    // one that is not unix, is CannotTell; with ';' the first address that is reached decides.
    const Case cases[] = {
        {"silent", "unix:path=" + socketPath("silent") + ",guid=0123", Probe::Silent},
        {"answering", "unix:path=" + socketPath("answering"), Probe::Answered},
        {"hanging up", "unix:path=" + socketPath("hanging%20up"), Probe::NotReached},
        {"abstract, answering", "unix:abstract=" + abstractName, Probe::Answered},
        {"no such socket", "unix:path=" + socketPath("missing"), Probe::NotReached},
        {"no socket, then a silent one",
         "unix:path=" + socketPath("missing") + ";unix:path=" + socketPath("silent"),
         Probe::Silent},
        {"a path with escapes, one at its end", "unix:path=" + socketPath("silent%20bus%20"),
         Probe::Silent},
        {"the path after another key", "unix:guid=0123,path=" + socketPath("silent"),
         Probe::Silent},
        {"a unix address without a path", "unix:guid=0123", Probe::CannotTell},
        {"an abstract name longer than a socket takes", "unix:abstract=" + QByteArray(108, 'x'),
         Probe::CannotTell},
        {"another kind of address", "tcp:host=localhost,port=1", Probe::CannotTell},
        {"nonsense", "nonsense", Probe::CannotTell},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScopedEnvironmentVariable address("DBUS_SESSION_BUS_ADDRESS", c.address);
        EXPECT_EQ(sessionbus::probe(200ms), c.expected);
    }
}

TEST_F(SessionBusProbeTest, WithoutAnAddressTheRuntimeFolderBusIsProbed)
{
    // With no address set, the probe falls back to the socket called "bus" in the runtime folder:
    // missing first, then silent.
    testsupport::ScopedEnvironmentVariable address("DBUS_SESSION_BUS_ADDRESS", std::nullopt);
    EXPECT_EQ(sessionbus::probe(200ms), Probe::NotReached);
    FakeBus silent(socketPath("bus"), false, Behaviour::NeverAccepts);
    ASSERT_TRUE(silent.listening);
    EXPECT_EQ(sessionbus::probe(200ms), Probe::Silent);
}

// The budget bounds the wait: a silent bus is given all of it, and not much more.
TEST_F(SessionBusProbeTest, ASilentBusIsWaitedForTheBudgetAndNoLonger)
{
    FakeBus silent(socketPath("silent"), false, Behaviour::NeverAccepts);
    ASSERT_TRUE(silent.listening);
    testsupport::ScopedEnvironmentVariable address("DBUS_SESSION_BUS_ADDRESS",
                                                   "unix:path=" + socketPath("silent"));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(sessionbus::probe(200ms), Probe::Silent);
    const auto waited = std::chrono::steady_clock::now() - start;
    // A silent bus uses up the whole 200 ms budget and returns shortly after it.
    EXPECT_GE(waited, 200ms);
    EXPECT_LT(waited, 500ms); // the rest is room for a loaded machine
}

// A hung bus whose queue of connections is full would block a plain connect for good.
TEST_F(SessionBusProbeTest, ABusWithAFullQueueIsSilentAtOnce)
{
    FakeBus silent(socketPath("silent"), false, Behaviour::NeverAccepts);
    ASSERT_TRUE(silent.listening);
    const QByteArray path = socketPath("silent");
    std::vector<int> queued;
    // Non-blocking connects fill the listen queue until one is refused, with at most 64 tries; the
    // refused socket is kept too, so that every socket is closed.
    for (bool full = false; !full && queued.size() < 64;) {
        const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::copy(path.begin(), path.end(), address.sun_path);
        full = ::connect(client, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0;
        queued.push_back(client);
    }
    testsupport::ScopedEnvironmentVariable address("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + path);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(sessionbus::probe(200ms), Probe::Silent);
    // With the queue full, the connect is refused at once, and the probe must answer Silent
    // without spending its budget.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 200ms) << "it waited on the bus";
    for (const int client : queued)
        ::close(client);
}

// Only a silent bus is put out of reach; the others are left for libdbus to use or refuse.
TEST_F(SessionBusProbeTest, OnlyASilentBusIsAvoided)
{
    FakeBus silent(socketPath("silent"), false, Behaviour::NeverAccepts);
    FakeBus answering(socketPath("answering"), false, Behaviour::Answers);
    ASSERT_TRUE(silent.listening && answering.listening);
    for (const char *name : {"answering", "missing"}) {
        SCOPED_TRACE(name);
        const QByteArray value = "unix:path=" + socketPath(name);
        testsupport::ScopedEnvironmentVariable address("DBUS_SESSION_BUS_ADDRESS", value);
        sessionbus::avoidIfSilent(200ms);
        // An answering or missing bus leaves the address exactly as it was set.
        EXPECT_EQ(qgetenv("DBUS_SESSION_BUS_ADDRESS"), value);
    }
    testsupport::ScopedEnvironmentVariable address("DBUS_SESSION_BUS_ADDRESS",
                                                   "unix:path=" + socketPath("silent"));
    EXPECT_EQ(sessionbus::avoidIfSilent(200ms), Probe::Silent);
    // After a silent bus is avoided, the variable names no bus that the probe can parse.
    EXPECT_EQ(sessionbus::probe(200ms), Probe::CannotTell); // no bus named any more
}

} // namespace

// EXTERNAL names the user as the hex digits of its number's decimal text: uid 1000 is
// "31303030". A bus compares that with the socket's credentials.
TEST(BusHandshake, TheFirstRequestNamesThisUser)
{
    const std::string request = busclient::authExternalRequest();
    // The request is a nul byte, "AUTH EXTERNAL ", the hex digits and CRLF.
    const std::string start = std::string(1, '\0') + "AUTH EXTERNAL ";
    ASSERT_EQ(request.substr(0, start.size()), start);
    ASSERT_EQ(request.substr(request.size() - 2), "\r\n");
    const std::string hex = request.substr(start.size(), request.size() - start.size() - 2);
    ASSERT_EQ(hex.size() % 2, 0u) << hex;
    std::string named;
    for (std::size_t i = 0; i < hex.size(); i += 2)
        named += char(std::stoi(hex.substr(i, 2), nullptr, 16));
    EXPECT_EQ(named, std::to_string(::getuid())) << hex;
    // Only lowercase hex digits are allowed.
    EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos) << hex;
}
