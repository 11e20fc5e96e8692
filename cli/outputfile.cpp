// The temporary file lies beside its target, so that the rename stays within one file system and
// is atomic. A signal that ends the program while the temporary file exists removes it first.
#include "cli/outputfile.h"

#include "cli/fdio.h"

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace maskcli {

namespace {

// The temporary file's name, where a signal handler can reach it; empty while there is none.
char temporaryPath[PATH_MAX + 16];
volatile std::sig_atomic_t temporaryExists = 0;
constexpr std::array kEndingSignals{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

extern "C" void removeTemporaryAndEnd(int signal)
{
    if (temporaryExists)
        ::unlink(temporaryPath);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Keeps the handlers in place while a temporary file exists.
class TemporaryGuard {
public:
    TemporaryGuard()
    {
        struct sigaction action {};
        action.sa_handler = removeTemporaryAndEnd;
        sigemptyset(&action.sa_mask);
        for (std::size_t i = 0; i < kEndingSignals.size(); ++i)
            ::sigaction(kEndingSignals[i], &action, &previous[i]);
    }
    ~TemporaryGuard()
    {
        if (temporaryExists)
            ::unlink(temporaryPath);
        temporaryExists = 0;
        for (std::size_t i = 0; i < kEndingSignals.size(); ++i)
            ::sigaction(kEndingSignals[i], &previous[i], nullptr);
    }
    TemporaryGuard(const TemporaryGuard &) = delete;
    TemporaryGuard &operator=(const TemporaryGuard &) = delete;

private:
    std::array<struct sigaction, kEndingSignals.size()> previous{};
};

class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return fd; }
    // Closes it, with close's own verdict: some file systems report a failed write only here.
    bool close()
    {
        const int closing = fd;
        fd = -1;
        return ::close(closing) == 0;
    }

private:
    int fd;
};

// Whether the regular file open on `fd`, `size` bytes long, holds exactly the content.
bool holds(int fd, off_t size, std::string_view content)
{
    if (size < 0 || std::size_t(size) != content.size())
        return false;
    char buffer[1 << 16];
    std::size_t at = 0;
    while (true) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return at == content.size();
        if (at + std::size_t(got) > content.size() ||
            std::memcmp(buffer, content.data() + at, std::size_t(got)) != 0)
            return false;
        at += std::size_t(got);
    }
}

std::string failure(const std::string &path)
{
    return "cannot write " + path + ": " + std::strerror(errno);
}

// A new file's mode: what the umask leaves of rw-rw-rw-, as any program's new file gets.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

void appendEscaped(std::string &out, std::string_view path)
{
    for (const char ch : path) {
        if (ch == ' ' || ch == '#')
            out += '\\';
        else if (ch == '$')
            out += '$';
        out += ch;
    }
}

} // namespace

std::optional<std::string> replaceFile(const std::string &path, std::string_view content)
{
    mode_t mode = newFileMode();
    {
        Descriptor existing(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
        struct stat status {};
        if (existing.get() >= 0 && ::fstat(existing.get(), &status) == 0) {
            if (S_ISDIR(status.st_mode))
                return "cannot write " + path + ": it is a folder";
            if (S_ISREG(status.st_mode)) {
                if (holds(existing.get(), status.st_size, content))
                    return std::nullopt;
                // A file the user made read-only stays as it is, as a write into it would.
                if (::access(path.c_str(), W_OK) != 0)
                    return failure(path);
                mode = status.st_mode & 07777;
            }
        }
    }
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::string pattern =
        (slash == std::string::npos ? std::string() : folder) + "." + base + ".XXXXXX";
    if (pattern.size() >= sizeof temporaryPath) {
        errno = ENAMETOOLONG;
        return failure(path);
    }

    TemporaryGuard guard;
    std::memcpy(temporaryPath, pattern.c_str(), pattern.size() + 1);
    Descriptor temporary(::mkostemp(temporaryPath, O_CLOEXEC));
    if (temporary.get() < 0)
        return failure(path);
    temporaryExists = 1;
    if (::fchmod(temporary.get(), mode) != 0 || !fdio::writeAll(temporary.get(), content) ||
        ::fsync(temporary.get()) != 0 || !temporary.close())
        return failure(path);
    if (::rename(temporaryPath, path.c_str()) != 0)
        return failure(path);
    temporaryExists = 0;
    return std::nullopt;
}

std::string depfileText(std::string_view target, std::span<const std::string> prerequisites,
                        std::string_view folder)
{
    const auto absolute = [folder](std::string_view path) {
        if (path.starts_with('/'))
            return std::string(path);
        std::string joined(folder);
        if (!joined.ends_with('/'))
            joined += '/';
        return joined + std::string(path);
    };
    std::string out;
    appendEscaped(out, absolute(target));
    out += ':';
    for (const std::string &prerequisite : prerequisites) {
        out += " \\\n  ";
        appendEscaped(out, absolute(prerequisite));
    }
    return out + '\n';
}

std::optional<std::string> workingFolder(std::string &error)
{
    char folder[PATH_MAX];
    if (::getcwd(folder, sizeof folder))
        return std::string(folder);
    error = std::strerror(errno);
    return std::nullopt;
}

} // namespace maskcli
