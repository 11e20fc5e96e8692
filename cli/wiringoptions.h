// The board's wiring from quillet-mask's options: a named wiring or a list of segments for the
// bit order, and the switches that turn, mirror and invert it.
#pragma once

#include "cli/commandline.h"
#include "core/wiring.h"

#include <optional>
#include <string>
#include <variant>

namespace maskcli {

struct WiringOptions {
    std::optional<std::string> name;     // --wiring
    std::optional<std::string> segments; // --segments
    bool activeLow = false;
    bool reverse = false;
    bool columns = false;
    bool fromEnd = false;
};

// The wiring for `command` on `display` (image and stored: the displays they write), or the
// usage error: an option for a display the command does not write, an unknown wiring or a chip
// that drives no such display, a faulty segment list.
std::variant<quillet::Wiring, UsageError> wiringFromOptions(const WiringOptions &options,
                                                            Command command, Display display);

} // namespace maskcli
