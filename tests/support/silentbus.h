// A session bus that takes connections and never says a word, for the tests of bounded waits.
#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

namespace testsupport {

// Listens on a Unix socket at `path` and never answers: connections queue up until a test
// looks at them with watch(), and nothing is ever sent back.
class SilentBus {
public:
    explicit SilentBus(const QString &path);
    ~SilentBus();
    SilentBus(const SilentBus &) = delete;
    SilentBus &operator=(const SilentBus &) = delete;

    struct Activity {
        int connected = 0; // connections taken so far
        int closed = 0;    // of those, the ones their client has closed
    };
    // Without waiting: takes the connections queued since the last look, reads and drops what
    // every open one has sent, and counts those their client has closed.
    Activity watch();

    bool listening = false;
    QByteArray address; // "unix:path=<path>", as DBUS_SESSION_BUS_ADDRESS names it

private:
    int fd;
    std::vector<int> clients; // -1 once the client has closed
};

} // namespace testsupport
