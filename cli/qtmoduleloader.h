// Finds and loads the Qt module beside the program, for the commands that need it.
#pragma once

#include "cli/qtmodule.h"

#include <optional>
#include <string>

namespace maskcli {

// Nothing, with `error` set, when the module is missing or belongs to another version.
std::optional<QtModuleFunctions> loadQtModule(std::string &error);

} // namespace maskcli
