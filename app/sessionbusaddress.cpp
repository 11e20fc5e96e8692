// Bus addresses as libdbus reads them, and the first line of its handshake.
#include "app/sessionbusaddress.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include <poll.h>
#include <unistd.h>

namespace sessionbusaddress {

namespace {

// Values in a bus address escape bytes as %XX.
std::string percentDecoded(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A '%' is decoded only when two more characters follow and both read as hex; otherwise it
        // is copied as it stands, so "a%2Fb" gives "a/b" while "%zz" and a trailing "%2" stay
        // unchanged.
        if (value[i] == '%' && i + 2 < value.size()) {
            const char hex[3] = {value[i + 1], value[i + 2], 0};
            char *end = nullptr;
            const long decoded = std::strtol(hex, &end, 16);
            if (end == hex + 2) {
                out += static_cast<char>(decoded);
                i += 2;
                continue;
            }
        }
        out += value[i];
    }
    return out;
}

} // namespace

std::string sessionBusAddress(const char *busAddress, const char *runtimeDir)
{
    // An empty variable counts as unset, so the runtime-directory fallback is tried.
    if (busAddress && *busAddress)
        return busAddress;
    // Where a systemd user session keeps the bus when the variable is not passed on.
    if (runtimeDir && *runtimeDir) {
        const std::string socket = std::string(runtimeDir) + "/bus";
        // Only the socket file's existence is checked, not whether anything listens on it.
        if (::access(socket.c_str(), F_OK) == 0)
            return "unix:path=" + socket;
    }
    return {};
}

std::string sessionBusAddress()
{
    return sessionBusAddress(std::getenv("DBUS_SESSION_BUS_ADDRESS"), std::getenv("XDG_RUNTIME_DIR"));
}

std::optional<UnixSocketAddress> unixSocketAddress(std::string_view entry)
{
    // Entries of other kinds give nothing; probe() treats that as CannotTell.
    if (entry.substr(0, 5) != "unix:")
        return std::nullopt;
    entry.remove_prefix(5);
    // The first pair keyed path or abstract decides the result; pairs without '=' or with other
    // keys, such as guid, are skipped.
    while (!entry.empty()) {
        const std::size_t comma = entry.find(',');
        const std::string_view pair = entry.substr(0, comma);
        entry = comma == std::string_view::npos ? std::string_view() : entry.substr(comma + 1);
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = pair.substr(0, equals);
        const bool abstract = key == "abstract";
        if (key != "path" && !abstract)
            continue;
        const std::string name = percentDecoded(pair.substr(equals + 1));
        UnixSocketAddress result;
        // An abstract name starts with a zero byte and has no file; its length is part of it.
        const std::size_t offset = abstract ? 1 : 0;
        // The zero-initialised address keeps a zero after a path, and an abstract name needs its
        // leading zero byte, so each must leave one byte of sun_path free; an empty name is
        // refused.
        if (name.empty() || name.size() + offset >= sizeof result.address.sun_path)
            return std::nullopt;
        result.address.sun_family = AF_UNIX;
        std::memcpy(result.address.sun_path + offset, name.data(), name.size());
        // A path's length counts its terminating zero; an abstract name's does not. For
        // "/run/user/1000/bus" (18 bytes) this is offsetof(sun_path) + 19.
        result.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                               name.size() + (abstract ? 0 : 1));
        return result;
    }
    return std::nullopt;
}

std::string authExternalRequest()
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    // The uid's decimal text is sent with each character as two hex digits: uid 1000 is "1000",
    // bytes 0x31 0x30 0x30 0x30, giving "31303030".
    for (const unsigned char c : std::to_string(::getuid())) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    // Built from a one-character string, since a literal would end at its zero byte.
    return std::string(1, '\0') + "AUTH EXTERNAL " + hex + "\r\n";
}

BusSocket::~BusSocket()
{
    if (fd >= 0)
        ::close(fd);
}

BusSocket::Connect BusSocket::startConnect(const UnixSocketAddress &to)
{
    fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Connect::Failed;
    if (::connect(fd, reinterpret_cast<const sockaddr *>(&to.address), to.length) == 0)
        return Connect::Done;
    // A non-blocking connect that cannot finish at once reports EINPROGRESS or EAGAIN; only those
    // leave the socket worth waiting on.
    return errno == EINPROGRESS || errno == EAGAIN ? Connect::WouldBlock : Connect::Failed;
}

bool BusSocket::finishConnect()
{
    if (!wait(POLLOUT))
        return false;
    int error = 0;
    socklen_t errorLength = sizeof error;
    // Once the socket is writable, the pending connect's outcome is read from SO_ERROR; zero means
    // it was taken.
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &errorLength) == 0 && error == 0;
}

bool BusSocket::send(const void *bytes, std::size_t size)
{
    const auto *next = static_cast<const unsigned char *>(bytes);
    while (size > 0) {
        // MSG_NOSIGNAL turns a vanished peer into an error instead of SIGPIPE; a partial send
        // advances, and EAGAIN, EINTR or a zero return waits for room before retrying.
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
        if (got > 0) {
            buffer.insert(buffer.end(), chunk, chunk + got);
            // Returns after the first chunk, at most 4096 bytes, not after everything available.
            return true;
        }
        // A zero return means the other side closed.
        if (got == 0 || (errno != EAGAIN && errno != EINTR))
            return false;
        if (!wait(POLLIN))
            return false;
    }
}

bool BusSocket::wait(short events)
{
    for (;;) {
        // Recomputed on every pass so that EINTR retries never extend the deadline; rounding up
        // keeps a sub-millisecond remainder from becoming a zero timeout.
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

} // namespace sessionbusaddress
