// One running Quillet per preferences file, as single-window desktop tools do: two copies on
// one file would each write their masks back at closing, the later undoing the earlier.
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

// The first copy holds a lock in the user's runtime folder and, once its window is open,
// listens on a socket beside it; both are named after the preferences file's canonical path, so
// copies with different data folders never meet. A later copy finds the lock taken, asks the
// running one to show its window, and ends. Its request is its desktop activation token, if it
// has one, sent before it disconnects: on Wayland only a window activated with the token of the
// start the user made may come to the front. The lock is the kernel's: it dies with its holder,
// however that ends, so a killed copy never stands in the way of the next start.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // Takes the lock, or asks its holder to show its window; gives up waiting for a holder that
    // does not answer yet (it is still starting) after a fraction of a second.
    explicit SingleInstance(const QString &preferencesFile, QObject *parent = nullptr);
    ~SingleInstance() override;
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // False when another copy runs on the same file: this one should end without opening it.
    bool isFirst() const { return first; }

    // Starts taking requests from later copies. Call once the window is open.
    void listen();

    // The socket a later copy connects to; empty when there is no runtime folder to keep it in.
    QString socketPath() const { return socketFile; }

signals:
    // A later copy was started: the window should come to the front, with `token` if the copy
    // gave a plausible one (empty otherwise).
    void activationRequested(const QByteArray &token);

private:
    bool tryLock();
    bool askRunningCopyToActivate() const;
    void answer(QLocalSocket *request);

    QString lockFile;
    QString socketFile;
    int lockFd = -1;
    bool first = true;
    QLocalServer *server = nullptr;
};
