// The held lines go to an anonymous file in memory rather than a pipe, which a library writing
// more than a pipe holds would block on. Without it (an old kernel), standard error is left as
// it is.
#include "cli/prefixedstderr.h"

#include "cli/fdio.h"

#include <cstdio>

#include <sys/mman.h>
#include <unistd.h>

namespace maskcli {

namespace {

constexpr std::string_view kPrefix = "quillet-mask: ";

} // namespace

std::string prefixedLines(std::string_view text)
{
    std::string out;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (!line.starts_with(kPrefix))
            out += kPrefix;
        out += line;
        out += '\n';
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return out;
}

PrefixedStandardError::PrefixedStandardError()
{
    std::fflush(stderr);
    held = ::memfd_create("quillet-mask-stderr", MFD_CLOEXEC);
    saved = held < 0 ? -1 : ::dup(STDERR_FILENO);
    if (saved < 0 || ::dup2(held, STDERR_FILENO) < 0) {
        if (saved >= 0)
            ::close(saved);
        if (held >= 0)
            ::close(held);
        held = saved = -1;
    }
}

PrefixedStandardError::~PrefixedStandardError()
{
    if (held < 0)
        return;
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::string text;
    char buffer[4096];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(held, buffer, sizeof buffer, at);
        if (got <= 0)
            break;
        text.append(buffer, std::size_t(got));
        at += got;
    }
    ::close(held);
    fdio::writeAll(STDERR_FILENO, prefixedLines(text));
}

} // namespace maskcli
