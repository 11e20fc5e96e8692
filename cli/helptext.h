// The texts of --help and --version, and the table of wirings they share with the manual page.
#pragma once

#include <string>

namespace maskcli {

std::string helpText();

// The named wirings and their bit orders, one display a line, as --help and the manual page
// show them.
std::string wiringsTable();
std::string versionText();

} // namespace maskcli
