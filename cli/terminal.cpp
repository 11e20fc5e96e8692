// The locale decides only the art: numbers are read and written without it.
#include "cli/terminal.h"

#include "cli/fdio.h"
#include "core/asciicase.h"

#include <climits>
#include <clocale>
#include <limits>

#include <langinfo.h>
#include <unistd.h>

namespace maskcli {

// Hyphens and underscores are dropped and ASCII letters lowered, so "UTF-8", "utf_8" and "UTF8"
// all become "utf8". Any other codeset, an empty one included, gives Ascii.
quillet::ArtStyle artStyleForCodeset(std::string_view codeset)
{
    std::string normal;
    for (char ch : codeset) {
        if (ch == '-' || ch == '_')
            continue;
        normal += quillet::lowerAscii(ch);
    }
    return normal == "utf8" ? quillet::ArtStyle::Unicode : quillet::ArtStyle::Ascii;
}

quillet::ArtStyle artStyleForUserLocale()
{
    // setlocale has to come first: until it runs, the program is in the "C" locale, and
    // nl_langinfo would report that locale's codeset rather than the user's.
    std::setlocale(LC_ALL, "");
    return artStyleForCodeset(nl_langinfo(CODESET));
}

std::optional<std::string> readStandardInput(std::string &error)
{
    return fdio::readAll(STDIN_FILENO, std::numeric_limits<std::size_t>::max(), error);
}

std::optional<std::string> programFile()
{
    char path[PATH_MAX];
    // readlink writes no terminating null, so the string is built from the length it returns. A
    // failure returns -1 and gives nothing.
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return std::nullopt;
    return std::string(path, static_cast<std::size_t>(length));
}

} // namespace maskcli
