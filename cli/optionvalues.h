// The words of usage messages about option values, shared by the command line and the options'
// own functions so that every message reads alike.
#pragma once

#include "cli/commandline.h"

#include <string>
#include <string_view>

namespace maskcli {

// 'text', in the quotes every usage message puts around what the user typed.
std::string quoted(std::string_view text);

// "unknown format 'oct' (bin, hex or dec)": a value that names nothing the option knows.
UsageError unknownValue(std::string_view what, std::string_view value, std::string_view choices);

} // namespace maskcli
