// The silent bus: a bound, listening Unix socket that never writes a byte.
#include "tests/support/silentbus.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace testsupport {

namespace {

// Reads and drops what the client has sent so far; true once it has closed its end.
bool readToItsEnd(int client)
{
    for (;;) {
        char discarded[256];
        const ssize_t got = ::recv(client, discarded, sizeof discarded, 0);
        if (got == 0)
            return true;
        if (got < 0 && errno != EINTR)
            return errno != EAGAIN && errno != EWOULDBLOCK; // a reset ends it too
    }
}

} // namespace

SilentBus::SilentBus(const QString &path)
    : fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0))
{
    sockaddr_un socketAddress{};
    socketAddress.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || name.size() >= qsizetype(sizeof socketAddress.sun_path))
        return;
    std::copy(name.begin(), name.end(), socketAddress.sun_path);
    listening =
        ::bind(fd, reinterpret_cast<sockaddr *>(&socketAddress), sizeof socketAddress) == 0 &&
        ::listen(fd, 16) == 0;
    address = "unix:path=" + name;
}

SilentBus::~SilentBus()
{
    for (const int client : clients)
        if (client >= 0)
            ::close(client);
    if (fd >= 0)
        ::close(fd);
}

SilentBus::Activity SilentBus::watch()
{
    for (;;) {
        const int client = ::accept4(fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (client < 0)
            break;
        clients.push_back(client);
    }
    Activity activity;
    for (int &client : clients) {
        ++activity.connected;
        if (client >= 0 && readToItsEnd(client)) {
            ::close(client);
            client = -1;
        }
        if (client < 0)
            ++activity.closed;
    }
    return activity;
}

} // namespace testsupport
