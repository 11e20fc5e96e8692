// Whole reads and writes on file descriptors, through the partial and interrupted calls the
// system may answer with. Header-only: the command line, its Qt module and its font module each
// use it, and they are linked apart.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

namespace maskcli::fdio {

// Writes every byte of `text`; false when a write fails.
inline bool writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        text.remove_prefix(std::size_t(written));
    }
    return true;
}

// Reads to the end, or stops once more than `limit` bytes are read (so that the caller can tell
// a file beyond its limit without reading all of it). Nothing when a read fails, with the
// system's words in `error`.
inline std::optional<std::string> readAll(int fd, std::size_t limit, std::string &error)
{
    std::string text;
    // A file's size is known: one allocation instead of a doubling series of copies.
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
        text.reserve(std::min(std::size_t(status.st_size), limit));
    char buffer[1 << 16];
    while (text.size() <= limit) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, std::size_t(got));
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            error = std::strerror(errno);
            return std::nullopt;
        }
    }
    return text;
}

} // namespace maskcli::fdio
