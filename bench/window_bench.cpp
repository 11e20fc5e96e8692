// Timing harness for the editor window. Prints, in one table:
//   click handling and a full paint of the 87 shapes (mean of many, in microseconds);
//   start-up to the first painted frame and resident memory, for the real window and for an
//   empty Qt window, each a median over fresh processes, with their ratio.
// Runs headless (offscreen) unless QT_QPA_PLATFORM says otherwise.
#include "app.h"
#include "main.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kStartupRuns = 9;

qint64 nowMicros()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

qint64 statusKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(static_cast<int>(qstrlen(field))).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Child mode: start like the program does, print "<first paint time> <rss kB>" and leave.
int runStartupChild(int argc, char **argv, bool realWindow)
{
    App app(argc, argv);
    QWidget *window = nullptr;
    std::unique_ptr<QWidget> empty;
    if (realWindow) {
        app.Event_Opening();
        window = Main::instance();
    } else {
        empty = std::make_unique<QWidget>();
        empty->resize(900, 450);
        empty->show();
        window = empty.get();
    }
    struct FirstPaint : QObject {
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint && !seen) {
                seen = true;
                // Report once this paint has finished.
                QTimer::singleShot(0, [] {
                    std::printf("%lld %lld\n", static_cast<long long>(nowMicros()),
                                static_cast<long long>(statusKilobytes("VmRSS:")));
                    std::fflush(stdout);
                    std::_Exit(0);
                });
            }
            return false;
        }
        bool seen = false;
    } watcher;
    window->installEventFilter(&watcher);
    return app.exec();
}

struct StartupFigures {
    double medianMs = 0;
    double medianRssMb = 0;
};

StartupFigures measureStartup(const QString &mode, const QString &dataHome)
{
    std::vector<double> ms, rss;
    for (int run = 0; run < kStartupRuns; ++run) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
        child.setProcessEnvironment(env);
        const qint64 started = nowMicros();
        child.start(QCoreApplication::applicationFilePath(), {mode});
        if (!child.waitForFinished(30000))
            return {};
        const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
        if (fields.size() != 2)
            return {};
        ms.push_back((fields[0].toLongLong() - started) / 1000.0);
        rss.push_back(fields[1].toLongLong() / 1024.0);
    }
    std::sort(ms.begin(), ms.end());
    std::sort(rss.begin(), rss.end());
    return {ms[ms.size() / 2], rss[rss.size() / 2]};
}

template <typename Work> double meanMicros(int iterations, Work work)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < iterations; ++i)
        work(i);
    return timer.nsecsElapsed() / 1000.0 / iterations;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && qstrcmp(argv[1], "--startup-main") == 0)
        return runStartupChild(argc, argv, true);
    if (argc > 1 && qstrcmp(argv[1], "--startup-empty") == 0)
        return runStartupChild(argc, argv, false);

    QTemporaryDir dataHome; // never the user's preferences
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());
    App app(argc, argv);
    app.Event_Opening();
    Main &w = *Main::instance();

    // Alternate a segment, a dot with its neighbours and a gap, as a user would.
    const QPoint targets[] = {{110, 50}, {584, 84}, {360, 110}, {250, 380}};
    const double clickUs = meanMicros(20000, [&](int i) {
        const QPoint at = targets[i % std::size(targets)];
        w.Event_MouseDown(at.x(), at.y());
    });

    QImage canvas(w.size(), QImage::Format_ARGB32_Premultiplied);
    const double paintUs = meanMicros(2000, [&](int) {
        QPainter painter(&canvas);
        w.Event_Paint(painter);
    });
    w.close();
    delete &w;

    const StartupFigures empty = measureStartup("--startup-empty", dataHome.path());
    const StartupFigures real = measureStartup("--startup-main", dataHome.path());

    std::printf("%-44s %12s\n", "figure", "value");
    std::printf("%-44s %9.1f us\n", "click: hit test, UpdateFills, CalculateMasks", clickUs);
    std::printf("%-44s %9.1f us\n", "paint: all 87 shapes, anti-aliased", paintUs);
    std::printf("%-44s %9.1f ms\n", "start-up to first paint: empty Qt window", empty.medianMs);
    std::printf("%-44s %9.1f ms\n", "start-up to first paint: Quillet", real.medianMs);
    std::printf("%-44s %9.2f x\n", "start-up ratio (goal <= 1.3)",
                empty.medianMs > 0 ? real.medianMs / empty.medianMs : 0.0);
    std::printf("%-44s %9.1f MB\n", "resident memory: empty Qt window", empty.medianRssMb);
    std::printf("%-44s %9.1f MB\n", "resident memory: Quillet", real.medianRssMb);
    std::printf("%-44s %9.2f x\n", "resident memory ratio",
                empty.medianRssMb > 0 ? real.medianRssMb / empty.medianRssMb : 0.0);
    std::printf("(platform: %s, median of %d fresh processes each)\n",
                qgetenv("QT_QPA_PLATFORM").constData(), kStartupRuns);
    return 0;
}
