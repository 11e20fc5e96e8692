// Timing harness for the editor window. Prints, in one table:
//   click handling and a full paint of the 87 shapes (mean of many, in microseconds);
//   start-up to the first painted frame and resident memory, for the real window, for an empty
//   Qt window and for a Qt window showing one text label, each a median over fresh processes,
//   with their ratios. Any window with text pays the one-time load of the font database, so
//   the labelled window is the fair floor for start-up.
// Runs headless (offscreen) unless QT_QPA_PLATFORM says otherwise. With --json FILE it also
// writes the figures there, for bench/report.py.
#include "app/aboutinfo.h"
#include "app/app.h"
#include "bench/childstartup.h"
#include "ui/main.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace {

constexpr int kStartupRuns = 9;

using childstartup::nowMicros;
using harness::meanMicros;
using harness::optionValue;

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

enum class StartupWindow { Quillet, Empty, Labelled };

// Child mode: start like the program does, print "<first paint time> <rss kB>" and leave.
int runStartupChild(int argc, char **argv, StartupWindow kind)
{
    App app(argc, argv);
    QWidget *window = nullptr;
    std::unique_ptr<QWidget> empty;
    if (kind == StartupWindow::Quillet) {
        app.Event_Opening();
        window = Main::instance();
    } else {
        empty = std::make_unique<QWidget>();
        empty->resize(900, 450);
        if (kind == StartupWindow::Labelled)
            new QLabel(aboutinfo::versionLabel(), empty.get());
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
                    if (const QByteArray dump = qgetenv("WINDOW_BENCH_SMAPS"); !dump.isEmpty()) {
                        QFile in(QStringLiteral("/proc/self/smaps"));
                        QFile out(QString::fromLocal8Bit(dump));
                        if (in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly))
                            out.write(in.readAll());
                    }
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

using childstartup::Sample;

// Medians per mode, all with one data folder.
std::vector<Sample> measureStartups(const QStringList &modes, const QString &dataHome)
{
    std::vector<std::pair<QString, QString>> cases;
    for (const QString &mode : modes)
        cases.emplace_back(mode, dataHome);
    return childstartup::medians(cases, kStartupRuns, 30000);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && qstrcmp(argv[1], "--startup-main") == 0)
        return runStartupChild(argc, argv, StartupWindow::Quillet);
    if (argc > 1 && qstrcmp(argv[1], "--startup-empty") == 0)
        return runStartupChild(argc, argv, StartupWindow::Empty);
    if (argc > 1 && qstrcmp(argv[1], "--startup-label") == 0)
        return runStartupChild(argc, argv, StartupWindow::Labelled);

    const QString jsonPath = optionValue(argc, argv, "--json");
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

    const std::vector<Sample> startups =
        measureStartups({"--startup-empty", "--startup-label", "--startup-main"}, dataHome.path());
    const Sample &empty = startups[0];
    const Sample &labelled = startups[1];
    const Sample &real = startups[2];

    std::printf("%-52s %12s\n", "figure", "value");
    std::printf("%-52s %9.1f us\n", "click: hit test, UpdateFills, CalculateMasks", clickUs);
    std::printf("%-52s %9.1f us\n", "paint: all 87 shapes, anti-aliased", paintUs);
    std::printf("%-52s %9.1f ms\n", "start-up to first paint: empty Qt window", empty.ms);
    std::printf("%-52s %9.1f ms\n", "start-up to first paint: labelled Qt window", labelled.ms);
    std::printf("%-52s %9.1f ms\n", "start-up to first paint: Quillet", real.ms);
    const auto ratio = [](double quillet, double reference) {
        return reference > 0 ? quillet / reference : 0.0;
    };
    std::printf("%-52s %9.2f x\n", "start-up ratio to the labelled window (goal <= 1.15)",
                ratio(real.ms, labelled.ms));
    std::printf("%-52s %9.2f x\n", "start-up ratio to the empty window", ratio(real.ms, empty.ms));
    std::printf("%-52s %9.1f MB\n", "resident memory: empty Qt window", empty.rssMb);
    std::printf("%-52s %9.1f MB\n", "resident memory: labelled Qt window", labelled.rssMb);
    std::printf("%-52s %9.1f MB\n", "resident memory: Quillet", real.rssMb);
    std::printf("%-52s %9.2f x\n", "memory ratio to the labelled window (goal <= 1.10)",
                ratio(real.rssMb, labelled.rssMb));
    std::printf("%-52s %9.2f x\n", "memory ratio to the empty window",
                ratio(real.rssMb, empty.rssMb));
    std::printf("(platform: %s, median of %d fresh processes each)\n",
                qgetenv("QT_QPA_PLATFORM").constData(), kStartupRuns);

    if (!jsonPath.isEmpty()) {
        const auto perWindow = [&](auto figure) {
            return QJsonObject{{"empty", figure(empty)},
                               {"labelled", figure(labelled)},
                               {"quillet", figure(real)}};
        };
        const QJsonObject figures{
            {"platform", QString::fromLocal8Bit(qgetenv("QT_QPA_PLATFORM"))},
            {"startup_runs", kStartupRuns},
            {"click_us", clickUs},
            {"paint_us", paintUs},
            {"startup_ms", perWindow([](const Sample &f) { return f.ms; })},
            {"rss_mb", perWindow([](const Sample &f) { return f.rssMb; })},
        };
        QFile out(jsonPath);
        if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(figures).toJson()) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(jsonPath));
            return 1;
        }
    }
    return 0;
}
