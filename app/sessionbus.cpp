// A bounded sign-of-life check: the first step of the bus's own handshake, nothing more.
#include "app/sessionbus.h"

#include "app/sessionbusaddress.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDeadlineTimer>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <optional>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace sessionbus {

namespace {

class Socket {
public:
    Socket() : fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {}
    ~Socket()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Socket(const Socket &) = delete;
    Socket &operator=(const Socket &) = delete;

    bool connectTo(const sessionbusaddress::UnixSocketAddress &to) const
    {
        return fd >= 0 &&
               ::connect(fd, reinterpret_cast<const sockaddr *>(&to.address), to.length) == 0;
    }

    // Waits until the socket has something to read (or was closed) or the deadline passes.
    bool readable(const QDeadlineTimer &deadline) const
    {
        pollfd entry{fd, POLLIN, 0};
        for (;;) {
            const int ready = ::poll(&entry, 1, int(deadline.remainingTime()));
            if (ready >= 0)
                return ready > 0;
            if (errno != EINTR)
                return false;
        }
    }

    int fd;
};

// The bus's handshake starts with a zero byte and an authentication request; any reply at all,
// even a refusal, shows a live bus. The socket's buffer takes the few bytes at once.
Probe greet(const Socket &socket, const QDeadlineTimer &deadline)
{
    const std::string request = sessionbusaddress::authExternalRequest();
    if (::send(socket.fd, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size()))
        return Probe::NotReached;
    if (!socket.readable(deadline))
        return Probe::Silent;
    char reply[64];
    return ::recv(socket.fd, reply, sizeof reply, 0) > 0 ? Probe::Answered : Probe::NotReached;
}

} // namespace

Probe probe(std::chrono::milliseconds budget)
{
    const QDeadlineTimer deadline(budget);
    const QByteArray address = QByteArray::fromStdString(sessionbusaddress::sessionBusAddress());
    // libdbus tries the entries in order and uses the first that takes the connection.
    for (const QByteArray &entry : address.split(';')) {
        if (entry.isEmpty())
            continue;
        const auto socketAddress =
            sessionbusaddress::unixSocketAddress(std::string_view(entry.constData(), entry.size()));
        if (!socketAddress)
            return Probe::CannotTell;
        Socket socket;
        if (socket.connectTo(*socketAddress))
            return greet(socket, deadline);
        // A full queue of unaccepted connections would block libdbus's connect for good.
        if (errno == EAGAIN)
            return Probe::Silent;
    }
    return Probe::NotReached;
}

Probe avoidIfSilent(std::chrono::milliseconds budget)
{
    const Probe result = probe(budget);
    // An address of no known kind: libdbus refuses it at once, whoever asks.
    if (result == Probe::Silent)
        qputenv("DBUS_SESSION_BUS_ADDRESS", "none:");
    return result;
}

} // namespace sessionbus
