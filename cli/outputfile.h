// quillet-mask's -o FILE and --depfile FILE: files that a build reads, so they are replaced whole
// or not at all, and left as they are when their content would not change.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace maskcli {

// Gives the file at `path` the content: a temporary file beside it, renamed over it once written
// and synced. A file that holds the content already is not touched (its time stays, so nothing
// that depends on it rebuilds). Nothing, or why not ("cannot write FILE: ...").
std::optional<std::string> replaceFile(const std::string &path, std::string_view content);

// A Make rule naming what `target` was made from, as compilers write them for make and ninja:
// "TARGET: FILE...", every path absolute (relative ones taken from `folder`), a blank, "#" or "$"
// in a name escaped.
std::string depfileText(std::string_view target, std::span<const std::string> prerequisites,
                        std::string_view folder);

// The working folder, for depfileText; nothing with `error` set when it cannot be told.
std::optional<std::string> workingFolder(std::string &error);

} // namespace maskcli
