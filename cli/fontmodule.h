// What quillet-mask and its font module hand each other. The module reads console fonts, gzip
// ones through zlib; the program loads it only for scroll --font, so that no other command loads
// zlib.
#pragma once

#include "cli/fontfile.h"

namespace maskcli {

using ReadFontFunction = void (*)(const std::string &path, FontFileRead &file);

struct FontModuleFunctions {
    ReadFontFunction readFont;
};

// The module's C symbols; its version is asked for as the Qt module's is (qtmodule.h).
inline constexpr char kReadFontSymbol[] = "quilletMaskReadFont";

} // namespace maskcli
