// The texts of --help and --version.
#pragma once

#include <string>

namespace maskcli {

std::string helpText();
std::string versionText();

} // namespace maskcli
