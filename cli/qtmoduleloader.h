// Finds and loads the modules beside the program, for the commands that need them: the Qt module
// (pictures, the stored masks) and the font module (console fonts).
#pragma once

#include "cli/fontmodule.h"
#include "cli/qtmodule.h"

#include <optional>
#include <string>

namespace maskcli {

// Nothing, with `error` set, when the module is missing or belongs to another version.
std::optional<QtModuleFunctions> loadQtModule(std::string &error);
std::optional<FontModuleFunctions> loadFontModule(std::string &error);

} // namespace maskcli
