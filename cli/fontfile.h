// The console font files that scroll --font reads: read within a limit, decompressed when they
// are gzip files (as kbd and console-setup ship them), and parsed. Linked into the font module,
// which links zlib, so that the program itself does not load zlib at every start.
#pragma once

#include "core/consolefont.h"

#include <string>
#include <string_view>

namespace maskcli {

// The font in the bytes, gzip-compressed or not; the limit on bytes holds for both the file and
// what it decompresses to.
quillet::ConsoleFontRead fontFromBytes(std::string_view bytes,
                                       const quillet::ConsoleFontLimits &limits = {});

struct FontFileRead {
    quillet::ConsoleFontRead read; // the font, or why it is refused ("is no console font ...")
    std::string readError;         // errno's words when the file could not be read at all
};

FontFileRead readFontFile(const std::string &path, const quillet::ConsoleFontLimits &limits = {});

} // namespace maskcli
