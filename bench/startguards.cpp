// Timing harness for the start-up guards, on the real program: how long a second start takes to
// hand over to the running copy and end (goal: under a second), and how long a session bus that
// takes connections but never answers holds up the opening of the window (goal: half a second
// at most). Prints medians and maxima; exits non-zero when a goal is missed.
//   startguards [runs, default 9]
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

struct Figures {
    double medianMs;
    double maxMs;
};

Figures summary(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return {values[values.size() / 2], values.back()};
}

// A copy's window is open once its socket appears in its (private, fresh) runtime folder.
bool socketIn(const QString &runtime)
{
    return !QDir(runtime).entryList({"*.socket"}, QDir::System).isEmpty();
}

class Run {
public:
    explicit Run(const QByteArray &busAddress = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_DATA_HOME", data.path());
        environment.insert("XDG_RUNTIME_DIR", runtime.path());
        environment.remove("DBUS_SESSION_BUS_ADDRESS");
        if (!busAddress.isEmpty())
            environment.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromLocal8Bit(busAddress));
        first.setProcessEnvironment(environment);
        second.setProcessEnvironment(environment);
    }
    ~Run()
    {
        if (first.state() != QProcess::NotRunning) {
            ::kill(pid_t(first.processId()), SIGTERM);
            first.waitForFinished(20000);
        }
    }

    // Milliseconds from the start until the window is open; negative when it never opens.
    double startFirst()
    {
        QElapsedTimer clock;
        clock.start();
        first.start(QUILLET_BINARY, {});
        const QDeadlineTimer deadline(20000);
        while (!socketIn(runtime.path()) && !deadline.hasExpired())
            QThread::usleep(500);
        return socketIn(runtime.path()) ? clock.nsecsElapsed() / 1e6 : -1;
    }

    // Milliseconds until the second start has ended; negative unless it ended with status 0.
    double startSecond()
    {
        QElapsedTimer clock;
        clock.start();
        second.start(QUILLET_BINARY, {});
        const bool ended = second.waitForFinished(20000);
        const double ms = clock.nsecsElapsed() / 1e6;
        return ended && second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0 ? ms
                                                                                              : -1;
    }

private:
    QTemporaryDir data;
    QTemporaryDir runtime;
    QProcess first;
    QProcess second;
};

// Listens and never accepts: the silent bus.
class SilentBus {
public:
    explicit SilentBus(const QString &path) : fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        std::copy(name.begin(), name.end(), address.sun_path);
        ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::listen(fd, 64);
        addressText = "unix:path=" + name;
    }
    ~SilentBus() { ::close(fd); }

    int fd;
    QByteArray addressText;
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    QTemporaryDir busFolder;
    SilentBus bus(QDir(busFolder.path()).filePath("bus"));

    std::vector<double> second, plain, silent;
    for (int i = 0; i < runs; ++i) {
        {
            Run run;
            plain.push_back(run.startFirst());
            second.push_back(run.startSecond());
        }
        Run stalled(bus.addressText);
        silent.push_back(stalled.startFirst());
    }
    const auto failed = [](const std::vector<double> &v) {
        return std::any_of(v.begin(), v.end(), [](double ms) { return ms < 0; });
    };
    if (failed(second) || failed(plain) || failed(silent)) {
        std::printf("a start failed (no window, or a second start that did not end with 0)\n");
        return 1;
    }
    const Figures secondStart = summary(second);
    const Figures opening = summary(plain);
    const Figures stalledOpening = summary(silent);
    const double busWait = stalledOpening.medianMs - opening.medianMs;
    std::printf("runs                                          %d\n", runs);
    std::printf("second start, to its end with status 0       %7.1f ms median, %7.1f max\n",
                secondStart.medianMs, secondStart.maxMs);
    std::printf("start-up to open window, no session bus       %7.1f ms median, %7.1f max\n",
                opening.medianMs, opening.maxMs);
    std::printf("start-up to open window, silent session bus   %7.1f ms median, %7.1f max\n",
                stalledOpening.medianMs, stalledOpening.maxMs);
    std::printf("time lost to the silent bus (goal <= 500)     %7.1f ms\n", busWait);
    const bool met = secondStart.maxMs < 1000 && busWait <= 500;
    std::printf("%s\n", met ? "start guards met their goals" : "start guards MISSED a goal");
    return met ? 0 : 1;
}
