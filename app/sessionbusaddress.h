// Where the session bus is, how a client reaches it and introduces itself: the pieces that both
// the start-up check of the bus and the portal query use.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>

namespace sessionbusaddress {

// The address libdbus would connect to, from the environment's values (either may be null):
// the bus address when set, else the user's "<runtime dir>/bus" when it exists, else empty.
std::string sessionBusAddress(const char *busAddress, const char *runtimeDir);

// The same from this process's environment.
std::string sessionBusAddress();

struct UnixSocketAddress {
    sockaddr_un address{};
    socklen_t length = 0;
};

// The socket of one address entry such as "unix:path=/run/user/1000/bus,guid=…" or
// "unix:abstract=…" (values %-escaped); nothing for entries of other kinds, or names too long.
std::optional<UnixSocketAddress> unixSocketAddress(std::string_view entry);

// The bus's handshake opens with a zero byte and a request to be known by the user id.
std::string authExternalRequest();

// A non-blocking Unix stream socket whose every wait ends at one deadline, so that no state of
// the bus (absent, refusing, accepting but silent) can hold its caller longer than that.
class BusSocket {
public:
    using Clock = std::chrono::steady_clock;

    explicit BusSocket(Clock::time_point deadline) : deadline(deadline) {}
    ~BusSocket();
    BusSocket(const BusSocket &) = delete;
    BusSocket &operator=(const BusSocket &) = delete;

    enum class Connect {
        Done,
        WouldBlock, // the bus's queue of connections it has not accepted yet is full
        Failed,
    };
    // Starts the connection without waiting for it.
    Connect startConnect(const UnixSocketAddress &to);
    // Waits, within the deadline, for a connection that would block to be taken.
    bool finishConnect();
    // All of `size` bytes sent; false on error or the deadline.
    bool send(const void *bytes, std::size_t size);
    // Waits until there is something to read, or the other side has gone; false at the deadline.
    bool waitReadable();
    // Appends what arrives to `buffer`; false on end, error or the deadline.
    bool receive(std::vector<unsigned char> &buffer);

private:
    bool wait(short events);

    Clock::time_point deadline;
    int fd = -1;
};

} // namespace sessionbusaddress
