// A bounded sign-of-life check: the first step of the bus's own handshake, nothing more.
#include "app/sessionbus.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QDeadlineTimer>
#include <QFileInfo>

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

// The value of the address that libdbus would connect to, in its order of preference.
QByteArray sessionBusAddress()
{
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty())
        return address;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(QString::fromLocal8Bit(runtime + "/bus")).exists())
        return "unix:path=" + runtime + "/bus";
    return {};
}

// Values in a bus address escape bytes as %XX.
QByteArray unescaped(const QByteArray &value)
{
    return QByteArray::fromPercentEncoding(value);
}

struct UnixAddress {
    sockaddr_un address{};
    socklen_t length = 0;
};

// A Unix socket address from one entry such as "unix:path=/run/user/1000/bus,guid=…";
// nothing for entries of other kinds.
std::optional<UnixAddress> unixSocketAddress(const QByteArray &entry)
{
    if (!entry.startsWith("unix:"))
        return std::nullopt;
    for (const QByteArray &pair : entry.mid(5).split(',')) {
        const qsizetype equals = pair.indexOf('=');
        const QByteArray key = pair.left(equals);
        if (equals < 0 || (key != "path" && key != "abstract"))
            continue;
        const QByteArray name = unescaped(pair.mid(equals + 1));
        // An abstract name starts with a zero byte and has no file; its length is part of it.
        const qsizetype offset = key == "abstract" ? 1 : 0;
        UnixAddress result;
        if (name.isEmpty() || offset + name.size() + 1 > qsizetype(sizeof result.address.sun_path))
            return std::nullopt;
        result.address.sun_family = AF_UNIX;
        std::copy(name.begin(), name.end(), result.address.sun_path + offset);
        result.length =
            socklen_t(offsetof(sockaddr_un, sun_path) + offset + name.size() + (offset ? 0 : 1));
        return result;
    }
    return std::nullopt;
}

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

    bool connectTo(const UnixAddress &to) const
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
    const QByteArray uid = QByteArray::number(::getuid()).toHex();
    const QByteArray request = QByteArray(1, '\0') + "AUTH EXTERNAL " + uid + "\r\n";
    if (::send(socket.fd, request.constData(), size_t(request.size()), MSG_NOSIGNAL) !=
        ssize_t(request.size()))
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
    const QByteArray address = sessionBusAddress();
    // libdbus tries the entries in order and uses the first that takes the connection.
    for (const QByteArray &entry : address.split(';')) {
        if (entry.isEmpty())
            continue;
        const std::optional<UnixAddress> socketAddress = unixSocketAddress(entry);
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
