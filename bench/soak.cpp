// Soak harness: drives the real window offscreen through random operations and shows that it
// keeps its state consistent, its popups few and its resident memory flat.
//   soak [operations, default 100000] [seed]
// Prints operations per second and VmRSS after warm-up and at the end; exits non-zero when the
// memory grew by more than 1 MiB, a display element left 0/1, a shape's colour disagreed with
// its element, top-level windows piled up or the preferences store reported trouble.
#include "app/app.h"
#include "app/messagesink.h"
#include "app/shape.h"
#include "app/wabout.h"
#include "core/maskformat.h"
#include "tests/support/windowparts.h"
#include "ui/framecommands.h"
#include "ui/main.h"
#include "ui/radiogroup.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

using namespace quillet;

namespace {

constexpr long kDefaultOperations = 100000;
constexpr qint64 kAllowedGrowthKb = 1024;

qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Freed heap that glibc keeps mapped is no growth of ours; trimming it first makes the two
// readings comparable.
qint64 settledResidentKb()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    malloc_trim(0);
    return residentKb();
}

// The offscreen platform cannot raise or grab for the About popup, and most fonts lack tables
// for the scripts the random text brings: Qt says so for every case, which is noise here.
void dropKnownNoise(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    static const QString noise[] = {QStringLiteral("This plugin does not support"),
                                    QStringLiteral("OpenType support missing")};
    for (const QString &start : noise)
        if (message.trimmed().startsWith(start))
            return;
    std::fprintf(stderr, "%s%s\n", type == QtDebugMsg ? "" : "Qt: ", qPrintable(message));
}

class Soak {
public:
    Soak(Main &window, unsigned seed) : w(window), parts(window), rng(seed)
    {
        // Sixteen code points from each of many scripts and special ranges: text as hostile as
        // any, from a fixed repertoire. Code points drawn from the whole of Unicode would make Qt
        // cache glyphs of one fallback font after another, which grows for as long as new glyphs
        // come (about 75 kB per 1,000 operations here), hiding any growth of the program's own.
        static constexpr char32_t blockStarts[] = {
            0x0000, 0x00A0, 0x0100, 0x0300, 0x0391, 0x0410, 0x05D0, 0x0627, 0x0905,  0x0E01,
            0x200B, 0x2200, 0x2500, 0x3041, 0x4E00, 0xAC00, 0xFEF0, 0xFFF0, 0x1F600, 0x10FFF0};
        for (char32_t start : blockStarts)
            for (char32_t ch = start; ch < start + 16; ++ch)
                unicodeSamples.push_back(ch);
        buttons = {parts.bD1All,    parts.bD1Clear,  parts.bD2All, parts.bD2Clear, parts.bD2Import, parts.bD2Export,
                   parts.bD1Import, parts.bD1Export, parts.bMtAll, parts.bMtClear, parts.bMtExport, parts.bMtImport,
                   parts.bMtShftD,  parts.bMtShftU,  parts.bMtRot, parts.bMtShftR, parts.bMtShftL,  parts.bMtInvert};
    }

    // `report` > 0 prints the resident memory every `report` operations: the shape of the curve
    // tells a cache filling up from a leak.
    void run(long operations, long report = 0)
    {
        for (long i = 0; i < operations; ++i) {
            if (report > 0 && i > 0 && i % report == 0) {
                std::printf("  after %7ld operations VmRSS %lld kB\n", i,
                            static_cast<long long>(settledResidentKb()));
                std::fflush(stdout);
            }
            step();
            QCoreApplication::processEvents(); // the deferred repaint, a real paint of all shapes
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            checkState();
        }
    }

    std::string failure;

private:
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

    Qt::KeyboardModifiers modifiers()
    {
        static constexpr Qt::KeyboardModifiers choices[] = {
            Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier,
            Qt::ShiftModifier | Qt::ControlModifier};
        return choices[below(4)];
    }

    void step()
    {
        switch (below(14)) {
        case 0:
        case 1:
        case 2:
            return clickAnywhere();
        case 3:
            return pressButtonHandler();
        case 4:
            return QTest::mouseClick(buttons[below(int(buttons.size()))], Qt::LeftButton,
                                     modifiers());
        case 5:
            return importDirectly();
        case 6:
            return importThroughClipboard();
        case 7:
            return confirmInField();
        case 8:
            return typeIntoField();
        case 9:
            return changeFormat();
        case 10:
            return openAndCloseAbout();
        case 11:
            return undoAndRedo();
        case 12:
            return frameCommand();
        default:
            return clickShape();
        }
    }

    // Where a user's click lands: the control under the point, else the window's surface.
    void clickAnywhere()
    {
        const QPoint at(below(w.width()), below(w.height()));
        QWidget *target = w.childAt(at);
        if (!target)
            target = &w;
        QTest::mouseClick(target, Qt::LeftButton, modifiers(), target->mapFrom(&w, at));
    }

    // A click near an element's draw point, so most clicks hit a segment or a dot.
    void clickShape()
    {
        QPoint at;
        const int which = below(3);
        if (which == 0) {
            const int i = below(kD1Segments);
            at = QPoint(int(parts.d1xoff[i]), int(parts.d1yoff[i]));
        } else if (which == 1) {
            const int i = below(kD2Segments);
            at = QPoint(int(parts.d2xoff[i]), int(parts.d2yoff[i]));
        } else {
            const int c = below(kMatrixSize);
            const int r = below(kMatrixSize);
            at = QPoint(int(parts.mtxoff[c][r]), int(parts.mtyoff[c][r]));
        }
        at += QPoint(below(9) - 4, below(9) - 4);
        QTest::mouseClick(&w, Qt::LeftButton, modifiers(), at);
    }

    // A frame command, by its key or directly; as many frames are removed as made, so that
    // their number wanders instead of growing, and the strip and the playing come and go.
    void frameCommand()
    {
        static constexpr FrameCommand commands[] = {
            FrameCommand::New,      FrameCommand::Duplicate,   FrameCommand::Delete,
            FrameCommand::Delete,   FrameCommand::MoveEarlier, FrameCommand::MoveLater,
            FrameCommand::Previous, FrameCommand::Next,        FrameCommand::Play,
            FrameCommand::ShowStrip};
        const FrameCommand command = commands[below(int(std::size(commands)))];
        if (below(2) == 0) {
            w.DoFrameCommand(command);
            return;
        }
        const QKeyCombination key = frameCommandSpec(command).key;
        QTest::keyClick(&w, key.key(), key.keyboardModifiers());
    }

    void pressButtonHandler()
    {
        using Handler = void (Main::*)(QPushButton *);
        static constexpr Handler handlers[] = {
            &Main::bD1All_Pressed,    &Main::bD1Clear_Pressed,  &Main::bD2All_Pressed,
            &Main::bD2Clear_Pressed,  &Main::bD2Import_Pressed, &Main::bD2Export_Pressed,
            &Main::bD1Import_Pressed, &Main::bD1Export_Pressed, &Main::bMtAll_Pressed,
            &Main::bMtClear_Pressed,  &Main::bMtExport_Pressed, &Main::bMtImport_Pressed,
            &Main::bMtShftD_Pressed,  &Main::bMtShftU_Pressed,  &Main::bMtRot_Pressed,
            &Main::bMtShftR_Pressed,  &Main::bMtShftL_Pressed,  &Main::bMtInvert_Pressed};
        const int i = below(int(std::size(handlers)));
        (w.*handlers[i])(buttons[i]);
    }

    void importDirectly()
    {
        const QString text = randomText();
        switch (below(3)) {
        case 0:
            return w.ImportD1(text);
        case 1:
            return w.ImportD2(text);
        default:
            w.ImportMT(text);
        }
    }

    void importThroughClipboard()
    {
        QGuiApplication::clipboard()->setText(randomText());
        QPushButton *importers[] = {parts.bD1Import, parts.bD2Import, parts.bMtImport};
        QTest::mouseClick(importers[below(3)], Qt::LeftButton);
    }

    void confirmInField()
    {
        const QString text = randomText();
        const Qt::Key key = below(2) ? Qt::Key_Return : Qt::Key_Enter;
        switch (below(3)) {
        case 0:
            parts.d1Out->setText(text);
            return QTest::keyClick(parts.d1Out, key);
        case 1:
            parts.d2Out->setText(text);
            return QTest::keyClick(parts.d2Out, key);
        default:
            parts.mtOUt->setPlainText(text);
            return QTest::keyClick(parts.mtOUt, key);
        }
    }

    // Plain typing (ASCII: keyClicks asserts on anything else), with Return now and then.
    void typeIntoField()
    {
        static const char alphabet[] = "0123456789abcdefxXhHbB, \t";
        std::string typed;
        for (int n = below(12); n > 0; --n)
            typed += alphabet[below(int(sizeof alphabet) - 1)];
        QWidget *fields[] = {parts.d1Out, parts.d2Out, parts.mtOUt};
        QWidget *field = fields[below(3)];
        QTest::keyClicks(field, QString::fromStdString(typed));
        if (below(2))
            QTest::keyClick(field, Qt::Key_Return);
    }

    void changeFormat()
    {
        const int item = below(parts.rgOutput->count());
        parts.rgOutput->setSelectedIndex(item);
        w.rgOutput_SelectionChanged(parts.rgOutput, item);
    }

    // A run of undos and redos, as a user stepping back and forth through the history.
    void undoAndRedo()
    {
        for (int n = 1 + below(4); n > 0; --n) {
            if (below(3))
                w.Undo();
            else
                w.Redo();
        }
    }

    void openAndCloseAbout()
    {
        if (below(2))
            QTest::mouseClick(parts.lProgInfo, Qt::LeftButton);
        else
            w.lProgInfo_MouseDown(parts.lProgInfo, 5, 5);
        QCoreApplication::processEvents();
        wAbout *about = parts.oPopoverReference.get();
        if (!about || !about->isVisible()) {
            failure = "the About window did not open";
            return;
        }
        if (below(2))
            about->close();
        else
            QTest::keyClick(about, Qt::Key_Escape);
        if (about->isVisible())
            failure = "the About window did not close";
    }

    QString randomText()
    {
        switch (below(8)) {
        case 0:
        case 1:
            return encoderText();
        case 2:
            return soup("0123456789abcdefABCDEFxXhHbB&,.-+eE \t\r\n", below(200));
        case 3: {
            std::u32string unicode;
            for (int n = below(40); n > 0; --n)
                unicode += unicodeSamples[below(int(unicodeSamples.size()))];
            return QString::fromStdU32String(unicode);
        }
        case 4: {
            static const QString hostile[] = {
                QStringLiteral("1e999"),
                QStringLiteral("-1e999"),
                QStringLiteral("0.000e99999999999999999999"),
                QStringLiteral("-9223372036854775808"),
                QStringLiteral("9223372036854775808"),
                QStringLiteral("nan"),
                QStringLiteral("0x"),
                QStringLiteral("&h&b&h"),
                QStringLiteral(",,,,,,,"),
                QStringLiteral("1, 2, 3, 4, 5, 6, 7, 8,"),
                QString(5000, QLatin1Char('9')),
                QString(20000, QLatin1Char(',')),
                QStringLiteral("&h") + QString(40, QLatin1Char('F')),
                QString(),
            };
            return hostile[below(int(std::size(hostile)))];
        }
        case 5:
            // A rare large paste: a matrix padded out to 64 KiB, as from a source file.
            if (below(50) == 0)
                return QStringLiteral("0x81,") + QString(65536, QLatin1Char(' ')) +
                       QStringLiteral("0x42,0x24,0x18,0x18,0x24,0x42,0x81");
            return soup(",", 7) + soup("0123456789", below(6));
        default:
            return soup("01bx, ", below(30));
        }
    }

    QString soup(const char *alphabet, int length)
    {
        const int size = int(std::char_traits<char>::length(alphabet));
        QString text;
        for (int n = 0; n < length; ++n)
            text += QLatin1Char(alphabet[below(size)]);
        return text;
    }

    QString encoderText()
    {
        const auto format = static_cast<OutputFormat>(below(3));
        D1Bits d1{};
        D2Bits d2{};
        MatrixBits mt{};
        for (auto &e : d1)
            e = below(2);
        for (auto &e : d2)
            e = below(2);
        for (auto &column : mt)
            for (auto &e : column)
                e = below(2);
        switch (below(3)) {
        case 0:
            return QString::fromStdString(d1Text(d1, format));
        case 1:
            return QString::fromStdString(d2Text(d2, format));
        default:
            return QString::fromStdString(matrixText(mt, format));
        }
    }

    void checkState()
    {
        const QColor lit = App::instance()->cSelected;
        const QColor unlit = App::instance()->cDefault;
        const auto agrees = [&](Element e, const Shape &shape) {
            return (e == kLit || e == kUnlit) && shape.fillColor == (e == kLit ? lit : unlit);
        };
        for (int i = 0; i < kD1Segments; ++i)
            if (!agrees(parts.d1bm[i], *parts.d1[i]))
                failure = "a D1 segment disagrees with its element";
        for (int i = 0; i < kD2Segments; ++i)
            if (!agrees(parts.d2bm[i], *parts.d2[i]))
                failure = "a D2 segment disagrees with its element";
        for (int c = 0; c < kMatrixSize; ++c)
            for (int r = 0; r < kMatrixSize; ++r)
                if (!agrees(parts.mtbm[c][r], *parts.mt[c][r]))
                    failure = "a matrix dot disagrees with its element";
        if (w.frames().currentFrame().rows != matrixRowValues(parts.mtbm))
            failure = "the current frame disagrees with the matrix";
    }

    Main &w;
    WindowParts parts;
    std::mt19937 rng;
    std::vector<QPushButton *> buttons;
    std::vector<char32_t> unicodeSamples;
};

} // namespace

int main(int argc, char **argv)
{
    // soak [operations] [seed] [--json FILE]
    QString jsonPath;
    std::vector<char *> positional;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--json") == 0 && i + 1 < argc)
            jsonPath = QString::fromLocal8Bit(argv[++i]);
        else
            positional.push_back(argv[i]);
    }
    const long operations = positional.size() > 0 ? std::atol(positional[0]) : kDefaultOperations;
    const unsigned seed =
        positional.size() > 1 ? unsigned(std::strtoul(positional[1], nullptr, 10)) : 20240612u;
    if (operations <= 0) {
        std::fprintf(stderr, "usage: soak [operations > 0] [seed] [--json FILE]\n");
        return 2;
    }

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never the user's preferences, nor their desktop's runtime folder.
    QTemporaryDir runtimeDir;
    QTemporaryDir dataHome;
    qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit());

    qInstallMessageHandler(dropKnownNoise);
    App app(argc, argv);
    app.isDarkAppearance = [] { return false; };
    int storeMessages = 0;
    MessageSink::setHandler([&storeMessages](const QString &text) {
        if (++storeMessages <= 5)
            std::fprintf(stderr, "preferences store: %s\n", qPrintable(text));
    });
    app.Event_Opening();
    Main &w = *Main::instance();
    if (!QTest::qWaitForWindowExposed(&w)) {
        std::fprintf(stderr, "the window was never exposed\n");
        return 1;
    }

    Soak soak(w, seed);
    // Warm-up: the text layouts, the SQLite page cache, the clipboard and above all the font
    // caches settle: the sample scripts make Qt load a fallback font for each.
    const long warmUp = std::max(15000L, operations / 10);
    soak.run(warmUp);
    const qint64 startKb = settledResidentKb();
    const qsizetype startWindows = QApplication::topLevelWidgets().size();

    QElapsedTimer timer;
    timer.start();
    soak.run(operations, operations / 10);
    const double seconds = timer.nsecsElapsed() / 1e9;
    const qint64 endKb = settledResidentKb();
    const qsizetype endWindows = QApplication::topLevelWidgets().size();

    std::printf("operations            %ld (after %ld warm-up), seed %u\n", operations, warmUp,
                seed);
    std::printf("rate                  %.0f operations/s\n", operations / seconds);
    std::printf("VmRSS after warm-up   %lld kB\n", static_cast<long long>(startKb));
    std::printf("VmRSS at the end      %lld kB\n", static_cast<long long>(endKb));
    std::printf("drift                 %+lld kB (allowed %lld)\n",
                static_cast<long long>(endKb - startKb), static_cast<long long>(kAllowedGrowthKb));
    std::printf("top-level windows     %lld -> %lld\n", static_cast<long long>(startWindows),
                static_cast<long long>(endWindows));

    w.close();
    delete &w;

    bool ok = true;
    if (!soak.failure.empty()) {
        std::printf("FAIL: %s\n", soak.failure.c_str());
        ok = false;
    }
    if (endKb - startKb > kAllowedGrowthKb) {
        std::printf("FAIL: resident memory grew by more than 1 MiB\n");
        ok = false;
    }
    if (endWindows > startWindows + 1) {
        std::printf("FAIL: top-level windows pile up\n");
        ok = false;
    }
    if (storeMessages > 0) {
        std::printf("FAIL: the preferences store reported %d problems\n", storeMessages);
        ok = false;
    }
    std::printf("%s\n", ok ? "soak passed" : "soak failed");

    if (!jsonPath.isEmpty()) {
        const QJsonObject figures{
            {"operations", static_cast<qint64>(operations)},
            {"operations_per_second", operations / seconds},
            {"rss_drift_kb", static_cast<qint64>(endKb - startKb)},
            {"allowed_drift_kb", static_cast<qint64>(kAllowedGrowthKb)},
            {"passed", ok},
        };
        QFile out(jsonPath);
        if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(figures).toJson()) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(jsonPath));
            return 1;
        }
    }
    return ok ? 0 : 1;
}
