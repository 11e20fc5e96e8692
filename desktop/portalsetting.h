// Reads one setting of the desktop portal over the session bus, within a time budget.
//
// A deliberately small D-Bus client (EXTERNAL authentication, Hello, one method call) instead of
// QtDBus: start-up asks exactly one question, and it must never wait longer than its budget,
// whatever the bus does (absent, refusing, accepting but silent). It never starts a bus.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace portalsetting {

// The unsigned value of org.freedesktop.portal.Settings.Read(group, key) on the session bus
// ($DBUS_SESSION_BUS_ADDRESS, else $XDG_RUNTIME_DIR/bus); nothing when there is no bus, no
// portal, no such setting, a value of another type, or no answer within `budget`.
std::optional<std::uint32_t> readUnsigned(std::string_view group, std::string_view key,
                                          std::chrono::milliseconds budget);

// The same against the bus at `address` (D-Bus address syntax: "unix:path=..." or
// "unix:abstract=...", several separated by ';').
std::optional<std::uint32_t> readUnsignedFrom(const std::string &address, std::string_view group,
                                              std::string_view key,
                                              std::chrono::milliseconds budget);

// The wire format, exposed for tests: a method call, and the unsigned value carried by a
// method-return body of signature "v" (a variant, possibly nested in variants).
std::vector<unsigned char> methodCall(std::uint32_t serial, std::string_view destination,
                                      std::string_view path, std::string_view interface,
                                      std::string_view member,
                                      const std::vector<std::string_view> &stringArguments);
std::optional<std::uint32_t> unsignedInVariant(const unsigned char *body, std::size_t size,
                                               bool bigEndian);

} // namespace portalsetting
