// The words of usage messages about option values, shared by the command line and the options'
// own functions so that every message reads alike.
#pragma once

#include "cli/commandline.h"

#include <string>
#include <string_view>
#include <variant>

namespace maskcli {

// 'text', in the quotes every usage message puts around what the user typed.
std::string quoted(std::string_view text);

// "unknown format 'oct' (bin, hex or dec)": a value that names nothing the option knows.
UsageError unknownValue(std::string_view what, std::string_view value, std::string_view choices);

// The value as a whole number from `lowest` to `highest`, written in decimal digits alone; or
// the usage error "--delay needs a whole number from 10 to 65535, not '5'".
std::variant<long long, UsageError> wholeNumber(std::string_view option, std::string_view value,
                                                long long lowest, long long highest);

} // namespace maskcli
