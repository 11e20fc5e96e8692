// A client's socket to the session bus, bounded in time: what both the start-up check of the bus
// and the portal query talk through.
#pragma once

#include "desktop/sessionbusaddress.h"

#include <chrono>
#include <cstddef>
#include <vector>

namespace busclient {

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
    Connect startConnect(const sessionbusaddress::UnixSocketAddress &to);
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

} // namespace busclient
