// The lock is an flock() on a file in the runtime folder; the request is a connection that
// carries the later copy's activation token, if any, up to its closing.
#include "desktop/singleinstance.h"

#include "desktop/activationtoken.h"

#include "quilletconfig.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <chrono>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

// A second start must end within a second; a first copy still opening gets this long to answer.
constexpr auto kPatience = 750ms;
constexpr unsigned long kRetryPauseMs = 20;
constexpr int kConnectTimeoutMs = 100;
// More than a token ever takes: a request beyond it is not read to its end, and never answered.
constexpr qint64 kLongestRequest = 4096;

// The same file reached through a symbolic link or "..": one name. The file and its folders
// need not exist yet (the first start makes them): the part that exists is resolved.
QString canonicalPath(const QString &path)
{
    QString existing = QDir::cleanPath(QDir::current().absoluteFilePath(path));
    QStringList missing;
    while (!QFileInfo::exists(existing)) {
        const QFileInfo info(existing);
        if (info.path() == existing)
            break;
        missing.prepend(info.fileName());
        existing = info.path();
    }
    const QString resolved = QFileInfo(existing).canonicalFilePath();
    return QDir::cleanPath((resolved.isEmpty() ? existing : resolved) + '/' + missing.join('/'));
}

// <app id>-<hash of the canonical path>: short enough for a socket path, and no path text in it.
QString baseNameFor(const QString &preferencesFile)
{
    const QByteArray hash = QCryptographicHash::hash(canonicalPath(preferencesFile).toUtf8(),
                                                     QCryptographicHash::Sha256);
    return QString::fromUtf8(quillet::config::kAppId) + '-' +
           QString::fromLatin1(hash.toHex().left(16));
}

} // namespace

SingleInstance::SingleInstance(const QString &preferencesFile, QObject *parent) : QObject(parent)
{
    // $XDG_RUNTIME_DIR, or Qt's private fallback (/tmp/runtime-<user>, made 0700 and checked
    // to be the user's own). Without either, or without a data folder, nothing is guarded.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty() || preferencesFile.isEmpty())
        return;
    const QString base = QDir(runtime).filePath(baseNameFor(preferencesFile));
    lockFile = base + QStringLiteral(".lock");
    socketFile = base + QStringLiteral(".socket");

    const QDeadlineTimer deadline(kPatience);
    for (;;) {
        if (tryLock() || lockFd < 0)
            return; // ours; or no lock can be had here at all, and then nothing is guarded
        if (askRunningCopyToActivate() || deadline.hasExpired()) {
            first = false;
            return;
        }
        QThread::msleep(kRetryPauseMs);
    }
}

SingleInstance::~SingleInstance()
{
    // The socket goes first: a copy that takes the lock next never finds this one's socket.
    delete server;
    if (lockFd >= 0)
        ::close(lockFd);
}

// Closing the descriptor, or the process ending in any way, releases the lock. The file itself
// stays: removing a lock file that another copy may have just opened would split the lock.
bool SingleInstance::tryLock()
{
    if (lockFd < 0) {
        lockFd = ::open(QFile::encodeName(lockFile).constData(),
                        O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (lockFd < 0)
            return false;
    }
    return ::flock(lockFd, LOCK_EX | LOCK_NB) == 0;
}

bool SingleInstance::askRunningCopyToActivate() const
{
    QLocalSocket socket;
    socket.connectToServer(socketFile);
    if (!socket.waitForConnected(kConnectTimeoutMs))
        return false;
    socket.write(activationtoken::given());
    socket.disconnectFromServer(); // once the token is written
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kConnectTimeoutMs);
    return true;
}

void SingleInstance::listen()
{
    if (!first || lockFd < 0 || server)
        return;
    server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // The lock is ours, so a socket file there is a killed copy's.
    QLocalServer::removeServer(socketFile);
    connect(server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *request = server->nextPendingConnection())
            answer(request);
    });
    server->listen(socketFile);
}

// Answered when the later copy closes the connection, its token read by then; the event loop
// runs meanwhile, so a copy that never closes holds nothing up.
void SingleInstance::answer(QLocalSocket *request)
{
    request->setReadBufferSize(kLongestRequest);
    const auto answerNow = [this, request] {
        const QByteArray token = request->readAll();
        disconnect(request, nullptr, this, nullptr);
        request->deleteLater();
        emit activationRequested(activationtoken::isPlausible(token) ? token : QByteArray());
    };
    connect(request, &QLocalSocket::disconnected, this, answerNow);
    if (request->state() == QLocalSocket::UnconnectedState)
        answerNow();
}
