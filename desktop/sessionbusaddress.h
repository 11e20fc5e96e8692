// Where the session bus is: the address libdbus would use, and the Unix socket one of its
// entries names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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

} // namespace sessionbusaddress
