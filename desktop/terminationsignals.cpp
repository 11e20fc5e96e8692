// Self-pipe: the signal handler only writes a byte (or ends the process); the event loop does
// the rest.
#include "desktop/terminationsignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::array kHandledSignals{SIGTERM, SIGINT, SIGHUP};
int pipeEnds[2] = {-1, -1}; // [0] written by the handler, [1] read by the notifier
volatile sig_atomic_t delivering = 0;

extern "C" void onTerminationSignal(int signalNumber)
{
    // Before the window opens nothing waits to be saved, and the main thread may be blocked
    // where no event is read: ending here is the only answer that always comes.
    if (!delivering)
        _exit(0);
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[0], &byte, 1);
    errno = savedErrno;
}

void handleTerminationSignals()
{
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signalNumber : kHandledSignals)
        ::sigaction(signalNumber, &action, nullptr);
}

} // namespace

void endAtOnceOnTermination()
{
    delivering = 0;
    handleTerminationSignals();
}

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    handleTerminationSignals();
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipeEnds) != 0)
        return; // without the pipe the signals keep ending the program at once
    notifier = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        unsigned char byte = 0;
        if (::read(pipeEnds[1], &byte, 1) == 1)
            emit received(byte);
    });
}

void TerminationSignals::deliverFromNowOn()
{
    if (notifier)
        delivering = 1;
}

TerminationSignals::~TerminationSignals()
{
    for (int signalNumber : kHandledSignals)
        std::signal(signalNumber, SIG_DFL);
    delivering = 0;
    if (!notifier)
        return;
    delete notifier;
    notifier = nullptr;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
    pipeEnds[0] = pipeEnds[1] = -1;
}
