// The names source code may give its arrays: one name serves in C, C++, Python and Rust alike, so
// it must be an ASCII identifier that none of them keeps for itself, and that the C source and
// the headers it includes do not use.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillet {

// Why `name` cannot name the arrays, as words that follow it ("a keyword of Rust", "reserved in
// C and C++ (...)"); nothing when it can. A name that is no identifier at all has no reason here:
// isSourceIdentifier() says so.
std::optional<std::string> sourceNameProblem(std::string_view name);

// Letters, digits and _, not beginning with a digit, not "_" alone, and with no problem above.
bool isSourceIdentifier(std::string_view name);

// A name made from a file's: its base name without the extension, every run of characters other
// than letters and digits made one "_"; "image_" before a leading digit, and "masks" when
// nothing is left. It may still be a name that sourceNameProblem() refuses ("class.png").
std::string identifierFromFileName(std::string_view fileName);

} // namespace quillet
