// A session bus that takes connections and never says a word, for the tests of bounded waits.
#pragma once

#include <QByteArray>
#include <QString>

namespace testsupport {

// Listens on a Unix socket at `path` and never accepts: connections queue up, and nothing is
// answered.
class SilentBus {
public:
    explicit SilentBus(const QString &path);
    ~SilentBus();
    SilentBus(const SilentBus &) = delete;
    SilentBus &operator=(const SilentBus &) = delete;

    bool listening = false;
    QByteArray address; // "unix:path=<path>", as DBUS_SESSION_BUS_ADDRESS names it

private:
    int fd;
};

} // namespace testsupport
