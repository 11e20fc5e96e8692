// Timing harness for the matrix's frames in the editor window. Prints, in one table:
//   a click on the matrix with one frame and with 1,000 (means of thousands, in blocks taken in
//   turns, the strip open), and their ratio (goal: 1.2 at most);
//   the save pass with 1,000 frames (the preferences written in one transaction; goal 50 ms);
//   opening a GIF of 1,000 frames through Ctrl+O's own path (goal 200 ms);
//   start-up to the first paint with 1,000 stored frames against one (medians of fresh
//   processes taken in turns; goal: within 5 %);
//   resident memory with 10,000 frames against one frame, at the first paint and after 1,000
//   edits and frame commands have filled the undo history, the strip open (goal: 20 MB more at
//   most).
// Runs headless (offscreen) unless QT_QPA_PLATFORM says otherwise. With --json FILE it also
// writes the figures there, for bench/report.py. --prepare FOLDER FRAMES [shown] writes a
// preferences file with that many stored frames under FOLDER (for callgrind runs of start-up).
#include "app/app.h"
#include "app/classpreferences.h"
#include "bench/childstartup.h"
#include "core/animation.h"
#include "core/framestext.h"
#include "giffile/gifencoder.h"
#include "store/preferencesschema.h"
#include "ui/filechoice.h"
#include "ui/framecommands.h"
#include "ui/main.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int kStartupRuns = 9;
constexpr int kManyFrames = 1000;
constexpr int kMostFrames = quillet::kMostFrames;

using childstartup::nowMicros;

qint64 residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Frames that differ from each other, as drawn ones do.
std::vector<quillet::Frame> someFrames(int count)
{
    std::vector<quillet::Frame> frames(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        for (int r = 0; r < quillet::kMatrixSize; ++r)
            frames[i].rows[r] = std::uint8_t((i * 37 + r * 11) & 0xFF);
        frames[i].delay = std::uint16_t(20 + 10 * (i % 50));
    }
    return frames;
}

// A preferences file as the editor leaves it: the matrix, and frames when there are more than
// one (today's file has none for a plain matrix), the strip open or not.
bool prepare(const QString &dataHome, int frames, bool stripShown)
{
    QDir().mkpath(dataHome + QStringLiteral("/Tovarin"));
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dataHome.toLocal8Bit());
    bool written = false;
    {
        classPreferences prefs(QStringLiteral("Tovarin"), QStringLiteral("Quillet"));
        const std::vector<quillet::Frame> list = someFrames(frames);
        prefs.setStringValue(preferencesschema::kMatrix, "1, 2, 3, 4, 5, 6, 7, 8");
        if (frames > 1) {
            prefs.setStringValue(preferencesschema::kFrames,
                                 QString::fromStdString(quillet::storedFramesText(list)));
            prefs.setIntegerValue(preferencesschema::kCurrentFrame, 1);
        }
        prefs.setBooleanValue(preferencesschema::kFramesShown, stripShown);
        written = QFile::exists(prefs.filePath());
    }
    qputenv("XDG_DATA_HOME", previous);
    return written;
}

// Child mode: open the window as the program does, print "<first paint time> <rss kB>" (with
// `work`, after 1,000 edits and frame commands) and leave.
int runChild(int argc, char **argv, bool work)
{
    App app(argc, argv);
    app.Event_Opening();
    Main *window = Main::instance();
    struct FirstPaint : QObject {
        Main *window = nullptr;
        bool work = false;
        bool seen = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() != QEvent::Paint || seen)
                return false;
            seen = true;
            QTimer::singleShot(0, [this] {
                const qint64 painted = nowMicros();
                if (work) {
                    const FrameCommand commands[] = {FrameCommand::Duplicate, FrameCommand::Next,
                                                     FrameCommand::MoveEarlier, FrameCommand::New};
                    for (int i = 0; i < 1000; ++i) {
                        if (i % 2 == 0)
                            window->Event_MouseDown(584 + 34 * (i % 7), 84 + 34 * (i % 5));
                        else
                            window->DoFrameCommand(commands[(i / 2) % std::size(commands)]);
                    }
                }
                std::printf("%lld %lld\n", static_cast<long long>(painted),
                            static_cast<long long>(residentKilobytes()));
                std::fflush(stdout);
                std::_Exit(0);
            });
            return false;
        }
    } watcher;
    watcher.window = window;
    watcher.work = work;
    window->installEventFilter(&watcher);
    return app.exec();
}

using childstartup::Sample;
using harness::meanMicros;
using harness::medianOf;
using harness::optionValue;

// Medians over fresh processes, one per case in turn.
std::vector<Sample> medians(const std::vector<std::pair<QString, QString>> &cases)
{
    return childstartup::medians(cases, kStartupRuns, 60000);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 1 && qstrcmp(argv[1], "--startup") == 0)
        return runChild(argc, argv, false);
    if (argc > 1 && qstrcmp(argv[1], "--work") == 0)
        return runChild(argc, argv, true);
    if (argc > 3 && qstrcmp(argv[1], "--prepare") == 0) {
        QCoreApplication core(argc, argv);
        return prepare(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]),
                       argc > 4 && qstrcmp(argv[4], "shown") == 0)
                   ? 0
                   : 1;
    }

    const QString jsonPath = optionValue(argc, argv, "--json");
    QTemporaryDir scratch; // never the user's preferences
    const QString homeOne = scratch.filePath("one"), homeMany = scratch.filePath("many"),
                  homeOneShown = scratch.filePath("one-shown"), homeMost = scratch.filePath("most");
    qputenv("XDG_DATA_HOME", scratch.filePath("window").toLocal8Bit());
    App app(argc, argv);
    if (!prepare(homeOne, 1, false) || !prepare(homeMany, kManyFrames, false) ||
        !prepare(homeOneShown, 1, true) || !prepare(homeMost, kMostFrames, true)) {
        std::fprintf(stderr, "cannot write the preferences files\n");
        return 1;
    }
    app.Event_Opening();
    Main &w = *Main::instance();
    w.ShowFramesStrip(true);

    // A click on a dot with one frame and with 1,000, in blocks taken in turns.
    const std::vector<quillet::Frame> many = someFrames(kManyFrames);
    std::vector<double> clickOne, clickMany;
    for (int block = 0; block < 6; ++block) {
        for (const bool withMany : {false, true}) {
            w.ReplaceFrames(withMany ? many : someFrames(1));
            const double us =
                meanMicros(2000, [&](int i) { w.Event_MouseDown(584 + 34 * (i % 3), 84); });
            (withMany ? clickMany : clickOne).push_back(us);
        }
    }
    const double oneClickUs = medianOf(clickOne), manyClickUs = medianOf(clickMany);

    // The save pass with 1,000 frames, each after a click so that the frames change.
    w.ReplaceFrames(many);
    std::vector<double> saves;
    for (int i = 0; i < 30; ++i) {
        w.Event_MouseDown(584 + 34 * (i % 7), 84);
        QElapsedTimer timer;
        timer.start();
        w.CalculateMasks(Main::kSavePass);
        saves.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double saveMs = medianOf(saves);
    const double saveMaxMs = *std::max_element(saves.begin(), saves.end());

    // Opening a GIF of 1,000 frames, as Ctrl+O does (the question and the file answered).
    std::string gif, error;
    if (!giffile::encodeGif(many, gif, error)) {
        std::fprintf(stderr, "cannot make the GIF: %s\n", error.c_str());
        return 1;
    }
    const QString gifPath = scratch.filePath("many.gif");
    {
        QFile file(gifPath);
        if (!file.open(QIODevice::WriteOnly) || file.write(gif.data(), qint64(gif.size())) < 0)
            return 1;
    }
    filechoice::setFileAsker(
        [&](QWidget *, filechoice::Purpose, const QString &) { return gifPath; });
    filechoice::setUnsavedAsker(
        [](QWidget *, const QString &) { return filechoice::Unsaved::Discard; });
    std::vector<double> opens;
    for (int i = 0; i < kStartupRuns; ++i) {
        w.ReplaceFrames(someFrames(2));
        QElapsedTimer timer;
        timer.start();
        w.DoFrameCommand(FrameCommand::Open);
        opens.push_back(timer.nsecsElapsed() / 1e6);
    }
    const double openMs = medianOf(opens);
    const bool opened = w.frames().count() == std::size_t(kManyFrames);
    w.close();
    delete &w;

    // Fresh processes: start-up with one frame and with 1,000; memory with one and with
    // 10,000, at the first paint and after the work.
    const std::vector<Sample> startups = medians({{"--startup", homeOne}, {"--startup", homeMany}});
    const std::vector<Sample> memory = medians({{"--startup", homeOneShown},
                                                {"--startup", homeMost},
                                                {"--work", homeOneShown},
                                                {"--work", homeMost}});

    const double clickRatio = oneClickUs > 0 ? manyClickUs / oneClickUs : 0;
    const double startupRatio = startups[0].ms > 0 ? startups[1].ms / startups[0].ms : 0;
    std::printf("%-60s %12s\n", "figure", "value");
    std::printf("%-60s %9.1f us\n", "click on the matrix, one frame", oneClickUs);
    std::printf("%-60s %9.1f us\n", "click on the matrix, 1,000 frames", manyClickUs);
    std::printf("%-60s %9.2f x\n", "  click ratio (goal <= 1.2)", clickRatio);
    std::printf("%-60s %9.2f ms\n", "save pass with 1,000 frames (median of 30; goal < 50)",
                saveMs);
    std::printf("%-60s %9.2f ms\n", "  the slowest of the 30", saveMaxMs);
    std::printf("%-60s %9.1f ms%s\n", "open a GIF of 1,000 frames (goal < 200)", openMs,
                opened ? "" : " (NOT OPENED)");
    std::printf("%-60s %9.1f ms\n", "start-up to first paint, one frame", startups[0].ms);
    std::printf("%-60s %9.1f ms\n", "start-up to first paint, 1,000 stored frames", startups[1].ms);
    std::printf("%-60s %9.3f x\n", "  start-up ratio (goal <= 1.05)", startupRatio);
    std::printf("%-60s %9.1f MB\n", "resident memory, strip open: one frame", memory[0].rssMb);
    std::printf("%-60s %9.1f MB\n", "resident memory, strip open: 10,000 frames", memory[1].rssMb);
    std::printf("%-60s %9.1f MB\n", "  after 1,000 edits and frame commands: one frame",
                memory[2].rssMb);
    std::printf("%-60s %9.1f MB\n", "  after 1,000 edits and frame commands: 10,000 frames",
                memory[3].rssMb);
    std::printf("(platform: %s, medians of %d fresh processes)\n",
                qgetenv("QT_QPA_PLATFORM").constData(), kStartupRuns);

    if (!jsonPath.isEmpty()) {
        const QJsonObject figures{
            {"click_one_us", oneClickUs},
            {"click_many_us", manyClickUs},
            {"save_many_ms", saveMs},
            {"save_many_max_ms", saveMaxMs},
            {"open_many_ms", opened ? openMs : -1.0},
            {"startup_one_ms", startups[0].ms},
            {"startup_many_ms", startups[1].ms},
            {"rss_one_mb", memory[0].rssMb},
            {"rss_most_mb", memory[1].rssMb},
            {"rss_one_worked_mb", memory[2].rssMb},
            {"rss_most_worked_mb", memory[3].rssMb},
        };
        QFile out(jsonPath);
        if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(figures).toJson()) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(jsonPath));
            return 1;
        }
    }
    return opened ? 0 : 1;
}
