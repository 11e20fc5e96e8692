// The locale decides only the art: numbers are read and written without it.
#include "cli/terminal.h"

#include "core/asciicase.h"

#include <cerrno>
#include <clocale>
#include <cstring>

#include <langinfo.h>
#include <sys/stat.h>
#include <unistd.h>

namespace maskcli {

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
    std::setlocale(LC_ALL, "");
    return artStyleForCodeset(nl_langinfo(CODESET));
}

std::optional<std::string> readStandardInput(std::string &error)
{
    std::string text;
    // A file's size is known: one allocation instead of a doubling series of copies.
    struct stat status {};
    if (::fstat(STDIN_FILENO, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
        text.reserve(static_cast<std::size_t>(status.st_size));
    char buffer[1 << 16];
    while (true) {
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0) {
            return text;
        } else if (errno != EINTR) {
            error = std::strerror(errno);
            return std::nullopt;
        }
    }
}

} // namespace maskcli
