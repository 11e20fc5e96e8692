// Bus addresses as libdbus reads them.
#include "desktop/sessionbusaddress.h"

#include <cstddef>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace sessionbusaddress {

namespace {

// Values in a bus address escape bytes as %XX.
std::string percentDecoded(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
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
    if (busAddress && *busAddress)
        return busAddress;
    // Where a systemd user session keeps the bus when the variable is not passed on.
    if (runtimeDir && *runtimeDir) {
        const std::string socket = std::string(runtimeDir) + "/bus";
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
    if (entry.substr(0, 5) != "unix:")
        return std::nullopt;
    entry.remove_prefix(5);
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
        if (name.empty() || name.size() + offset >= sizeof result.address.sun_path)
            return std::nullopt;
        result.address.sun_family = AF_UNIX;
        std::memcpy(result.address.sun_path + offset, name.data(), name.size());
        result.length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                               name.size() + (abstract ? 0 : 1));
        return result;
    }
    return std::nullopt;
}

} // namespace sessionbusaddress
