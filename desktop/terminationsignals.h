// Turns SIGTERM, SIGINT and SIGHUP into a normal ending: before the window has opened there is
// nothing to save and the program ends at once; afterwards a Qt signal closes the window the
// normal way, so its work is saved.
#pragma once

#include <QObject>

class QSocketNotifier;

// Until a TerminationSignals object delivers them, the three signals end the process at once
// with status 0, wherever it is: in a message box, or waiting on a bus or a lock. Call first
// thing in main().
void endAtOnceOnTermination();

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override; // restores the default handlers

    // From now on each signal arrives as received() through the event loop. Call once the
    // window is open.
    void deliverFromNowOn();

signals:
    void received(int signalNumber);

private:
    QSocketNotifier *notifier = nullptr;
};
