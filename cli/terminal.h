// What the program needs from its surroundings: the locale's character set, standard input and
// its own file.
#pragma once

#include "core/maskart.h"

#include <optional>
#include <string>
#include <string_view>

namespace maskcli {

// Unicode art for a UTF-8 codeset ("UTF-8", "utf8", in any letter case), ASCII for any other.
quillet::ArtStyle artStyleForCodeset(std::string_view codeset);

// Takes the user's locale (setlocale) and decides by its codeset.
quillet::ArtStyle artStyleForUserLocale();

// All of standard input, or nothing with `error` set (errno's words).
std::optional<std::string> readStandardInput(std::string &error);

// The program's own file, as the kernel knows it; nothing when it cannot be told.
std::optional<std::string> programFile();

} // namespace maskcli
