// The silent bus: a bound, listening Unix socket that nobody reads from.
#include "tests/support/silentbus.h"

#include <QFile>

#include <algorithm>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace testsupport {

SilentBus::SilentBus(const QString &path) : fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    sockaddr_un socketAddress{};
    socketAddress.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (fd < 0 || name.size() >= qsizetype(sizeof socketAddress.sun_path))
        return;
    std::copy(name.begin(), name.end(), socketAddress.sun_path);
    listening = ::bind(fd, reinterpret_cast<sockaddr *>(&socketAddress), sizeof socketAddress) == 0 &&
                ::listen(fd, 16) == 0;
    address = "unix:path=" + name;
}

SilentBus::~SilentBus()
{
    if (fd >= 0)
        ::close(fd);
}

} // namespace testsupport
