// The bus socket: non-blocking, every wait bounded by one deadline.
#include "desktop/bussocket.h"

#include <cerrno>

#include <poll.h>
#include <unistd.h>

namespace busclient {

BusSocket::~BusSocket()
{
    // A negative fd means no socket was made.
    if (fd >= 0)
        ::close(fd);
}

BusSocket::Connect BusSocket::startConnect(const sessionbusaddress::UnixSocketAddress &to)
{
    // Non-blocking, so connect returns at once and every wait goes through poll with the deadline.
    fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Connect::Failed;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&to.address), to.length) == 0)
        return Connect::Done;
    // A pending connect returns WouldBlock; finishConnect() must follow before sending.
    return errno == EINPROGRESS || errno == EAGAIN ? Connect::WouldBlock : Connect::Failed;
}

bool BusSocket::finishConnect()
{
    // The socket becomes writable when the connect ends; SO_ERROR then says whether it succeeded.
    if (!wait(POLLOUT))
        return false;
    int error = 0;
    socklen_t errorLength = sizeof error;
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &errorLength) == 0 && error == 0;
}

bool BusSocket::send(const void *bytes, std::size_t size)
{
    const auto *next = static_cast<const unsigned char *>(bytes);
    while (size > 0) {
        // MSG_NOSIGNAL turns a closed peer into an error instead of a signal; a partial send moves
        // next on and sends the rest.
        const ssize_t sent = ::send(fd, next, size, MSG_NOSIGNAL);
        if (sent > 0) {
            next += sent;
            size -= std::size_t(sent);
        } else if (sent < 0 && errno != EAGAIN && errno != EINTR) {
            return false;
        } else if (!wait(POLLOUT)) {
            return false;
        }
    }
    return true;
}

bool BusSocket::waitReadable() { return wait(POLLIN); }

bool BusSocket::receive(std::vector<unsigned char> &buffer)
{
    for (;;) {
        unsigned char chunk[4096];
        const ssize_t got = ::recv(fd, chunk, sizeof chunk, 0);
        // Returns after the first chunk, however short; the caller calls again for more.
        if (got > 0) {
            buffer.insert(buffer.end(), chunk, chunk + got);
            return true;
        }
        // Zero bytes means the peer closed the connection.
        if (got == 0 || (errno != EAGAIN && errno != EINTR))
            return false;
        if (!wait(POLLIN))
            return false;
    }
}

bool BusSocket::wait(short events)
{
    for (;;) {
        // Recomputed on every pass, so retries after EINTR never extend the one deadline; ceil
        // turns a remaining fraction of a millisecond into 1 rather than a poll of 0.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(left));
        if (ready > 0)
            return (entry.revents & (events | POLLHUP | POLLERR)) != 0;
        if (ready < 0 && errno != EINTR)
            return false;
    }
}

} // namespace busclient
