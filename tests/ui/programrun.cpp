// Starting the real program and reading what it left behind, for the process-level tests.
#include "tests/ui/programrun.h"

#include "app/classpreferences.h"
#include "store/preferencesschema.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QThread>

#include <csignal>
#include <memory>

#include <unistd.h>

namespace programrun {

namespace {

// A store on `dataHome` for its lifetime, with XDG_DATA_HOME pointed there meanwhile.
class StoreIn {
public:
    // The earlier XDG_DATA_HOME value, and whether it was set at all, are kept so the destructor
    // can restore or unset it. The store is built only after the variable points at dataHome.
    explicit StoreIn(const QString &dataHome)
        : previous(qgetenv("XDG_DATA_HOME")), restore(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
        store = std::make_unique<classPreferences>("Tovarin", "Quillet");
    }
    ~StoreIn()
    {
        // The store goes first, while the variable still points at its folder.
        store.reset();
        if (restore)
            qputenv("XDG_DATA_HOME", previous);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    StoreIn(const StoreIn &) = delete;
    StoreIn &operator=(const StoreIn &) = delete;

    // Valid only while this StoreIn lives.
    classPreferences &operator*() { return *store; }

private:
    QByteArray previous;
    bool restore;
    std::unique_ptr<classPreferences> store;
};

// The inodes of the Unix sockets the process holds open.
QSet<QByteArray> socketInodes(qint64 pid)
{
    QSet<QByteArray> inodes;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    // Each link reads "socket:[<inode>]"; read as it is, since QFileInfo would resolve it.
    for (const QString &fd : fds.entryList(QDir::Files | QDir::System)) {
        // readlink writes no terminator and returns -1 on failure, so the length is clamped to 0
        // and one byte is left spare.
        char buffer[64] = {};
        const QByteArray path = QFile::encodeName(fds.filePath(fd));
        const ssize_t length = ::readlink(path.constData(), buffer, sizeof buffer - 1);
        const QByteArray link(buffer, length > 0 ? length : 0);
        if (link.startsWith("socket:["))
            inodes.insert(link.mid(8, link.size() - 9));
    }
    return inodes;
}

} // namespace

bool seedMasks(const QString &dataHome)
{
    StoreIn store(dataHome);
    (*store).setStringValue(preferencesschema::kD1, kSeededD1);
    (*store).setStringValue(preferencesschema::kD2, kSeededD2);
    // Only D1 is read back to confirm the write.
    return (*store).getStringValue(preferencesschema::kD1, "") == kSeededD1;
}

bool storeValue(const QString &dataHome, const QString &key, const QString &value)
{
    StoreIn store(dataHome);
    (*store).setStringValue(key, value);
    return (*store).getStringValue(key, "") == value;
}

QString storedValue(const QString &dataHome, const QString &key)
{
    StoreIn store(dataHome);
    // "<absent>" tells a missing key apart from an empty stored text.
    return (*store).getStringValue(key, "<absent>");
}

QProcessEnvironment environmentWith(const QString &dataHome)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_DATA_HOME", dataHome);
    // The offscreen platform lets the window open without a display. Removing the bus address
    // leaves the child no session bus unless a test adds one.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    return env;
}

bool windowIsOpen(qint64 pid)
{
    const QSet<QByteArray> inodes = socketInodes(pid);
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    QFile table(QStringLiteral("/proc/net/unix"));
    // Without sockets, a runtime folder, or the readable table, the answer is false.
    if (inodes.isEmpty() || runtime.isEmpty() || !table.open(QIODevice::ReadOnly))
        return false;
    // Num RefCount Protocol Flags Type St Inode Path; flag 0x10000 marks a listening socket.
    for (const QByteArray &line : table.readAll().split('\n')) {
        // simplified() collapses runs of spaces so the fields line up. Rows without a path have
        // fewer than 8 fields and are skipped.
        const QByteArrayList fields = line.simplified().split(' ');
        if (fields.size() < 8 || !inodes.contains(fields[6]))
            continue;
        const bool listening = (fields[3].toUInt(nullptr, 16) & 0x10000) != 0;
        if (listening && fields[7].startsWith(runtime + '/'))
            return true;
    }
    return false;
}

bool waitUntilWindowIsOpen(QProcess &program)
{
    // waitForFinished(10) both paces the 20 s loop and notices an early exit.
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired() && program.state() == QProcess::Running) {
        if (windowIsOpen(program.processId()))
            return true;
        program.waitForFinished(10);
    }
    return false;
}

bool waitsInAnEventLoop(qint64 pid)
{
    // Asleep in poll(), several times in a row: no longer busy starting.
    for (int look = 0; look < 3; ++look) {
        if (look > 0)
            QThread::msleep(30);
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        QFile wchan(QStringLiteral("/proc/%1/wchan").arg(pid));
        if (!stat.open(QIODevice::ReadOnly) || !wchan.open(QIODevice::ReadOnly))
            return false;
        const QByteArray fields = stat.readAll();
        // The process name in parentheses may contain spaces or ')', so the state letter is read
        // two bytes after the last ')'. 'S' is an interruptible sleep.
        const qsizetype afterName = fields.lastIndexOf(')');
        if (afterName < 0 || fields.mid(afterName + 2, 1) != "S" ||
            !wchan.readAll().contains("poll"))
            return false;
    }
    return true;
}

bool catchesSignal(qint64 pid, int signalNumber)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signalNumber - 1)) & 1;
    }
    return false;
}

bool endsWithZeroAfter(QProcess &program, int signalNumber)
{
    // A program that has ended already has no id: kill(0) would signal this whole process
    // group, the test runner included.
    const qint64 pid = program.processId();
    if (pid <= 0)
        return false;
    ::kill(static_cast<pid_t>(pid), signalNumber);
    // A program killed by the signal ends with CrashExit. Only one that handled the signal and
    // returned 0 passes.
    return program.waitForFinished(20000) && program.exitStatus() == QProcess::NormalExit &&
           program.exitCode() == 0;
}

} // namespace programrun
