// Standard error held while a library may write to it itself (libpng and libtiff print their
// complaints straight to it), then written again line by line with the program's prefix.
#pragma once

#include <string>
#include <string_view>

namespace maskcli {

class PrefixedStandardError {
public:
    PrefixedStandardError();
    ~PrefixedStandardError();
    PrefixedStandardError(const PrefixedStandardError &) = delete;
    PrefixedStandardError &operator=(const PrefixedStandardError &) = delete;

private:
    int held = -1;  // where standard error goes meanwhile
    int saved = -1; // standard error itself
};

// `text` with "quillet-mask: " before every line that lacks it, each line ending in a line break.
std::string prefixedLines(std::string_view text);

} // namespace maskcli
