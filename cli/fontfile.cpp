// zlib's inflate with gzip headers, one member after another as gzip itself reads them, stopped as
// soon as the output passes the limit: a small file that unpacks to gigabytes takes no memory.
#include "cli/fontfile.h"

#include "cli/fdio.h"

#include <array>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

namespace maskcli {

namespace {

constexpr int kGzipWindow = 16 + MAX_WBITS; // a gzip header and trailer around the deflate data

// The decompressed bytes, or nothing with `problem` set.
std::optional<std::string> gunzip(std::string_view bytes, const quillet::ConsoleFontLimits &limits,
                                  std::string &problem)
{
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindow) != Z_OK) {
        problem = "cannot be decompressed: zlib does not start";
        return std::nullopt;
    }
    std::string out;
    std::array<unsigned char, 1 << 16> buffer{};
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(bytes.data()));
    stream.avail_in = uInt(bytes.size());
    int result = Z_OK;
    while (true) {
        stream.next_out = buffer.data();
        stream.avail_out = uInt(buffer.size());
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(reinterpret_cast<const char *>(buffer.data()), buffer.size() - stream.avail_out);
        if (out.size() > limits.mostBytes) {
            problem = quillet::tooLargeProblem(limits) + " once decompressed";
            break;
        }
        if (result == Z_STREAM_END && stream.avail_in > 0) {
            inflateReset(&stream); // another gzip member follows
            continue;
        }
        if (result == Z_STREAM_END)
            break;
        if (result == Z_BUF_ERROR || (result == Z_OK && stream.avail_in == 0 && stream.avail_out)) {
            problem = "is a damaged gzip file: it ends early";
            break;
        }
        if (result != Z_OK) {
            problem = std::string("is a damaged gzip file: ") +
                      (stream.msg ? stream.msg : "zlib cannot read it");
            break;
        }
    }
    inflateEnd(&stream);
    if (!problem.empty())
        return std::nullopt;
    return out;
}

} // namespace

quillet::ConsoleFontRead fontFromBytes(std::string_view bytes,
                                       const quillet::ConsoleFontLimits &limits)
{
    if (!quillet::isGzip(bytes))
        return quillet::readConsoleFont(bytes, limits);
    std::string problem;
    if (bytes.size() > limits.mostBytes)
        return {std::nullopt, quillet::tooLargeProblem(limits)};
    const auto unpacked = gunzip(bytes, limits, problem);
    if (!unpacked)
        return {std::nullopt, problem};
    return quillet::readConsoleFont(*unpacked, limits);
}

FontFileRead readFontFile(const std::string &path, const quillet::ConsoleFontLimits &limits)
{
    FontFileRead file;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        file.readError = std::strerror(errno);
        return file;
    }
    // Bytes beyond the limit tell a file that is too large without reading all of it.
    const std::optional<std::string> bytes = fdio::readAll(fd, limits.mostBytes, file.readError);
    ::close(fd);
    if (bytes)
        file.read = fontFromBytes(*bytes, limits);
    return file;
}

} // namespace maskcli
