// Turns SIGTERM, SIGINT and SIGHUP into a Qt signal, so a kill or a log-out closes the
// window the normal way and its work is saved.
#pragma once

#include <QObject>

class QSocketNotifier;

class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override; // restores the default handlers

signals:
    void received(int signalNumber);

private:
    QSocketNotifier *notifier = nullptr;
};
