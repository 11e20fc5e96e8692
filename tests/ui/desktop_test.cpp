// The real program on a real X server (Xvfb), driven like a user with xdotool: what the
// offscreen platform cannot show. Under X11 a popover takes the press that closes it, and a dark
// GTK theme reaches the program through the gtk3 platform theme and the desktop portal. Each
// test skips when the tools it needs are not installed.
#include "app/classpreferences.h"
#include "store/preferencesschema.h"
#include "tests/support/contrast.h"
#include "tests/support/testsupport.h"
#include "tests/support/virtualscreen.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <optional>

namespace {

constexpr int kTimeoutMs = 15000;

bool installed(const QString &program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

struct Output {
    int exitCode = -1;
    QByteArray text;
};

Output run(const QString &program, const QStringList &arguments,
           const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(kTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitCode(), process.readAllStandardOutput()};
}

// Quillet on the virtual screen with a private data folder, and the tools that drive it.
class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char *tool : {"Xvfb", "xdotool", "import"}) {
            if (!installed(tool))
                GTEST_SKIP() << tool << " is not installed";
        }
        screen.emplace(QSize(1024, 600));
        ASSERT_FALSE(screen->display().isEmpty()) << "Xvfb did not start";
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", screen->display());
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("XDG_DATA_HOME", home.path());
        // Never the session bus of whoever runs the tests, and none started for the screen.
        environment.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        environment.remove("QT_QPA_PLATFORMTHEME");
        environment.remove("GTK_THEME");
    }

    // A test that stopped half-way leaves nothing running: the program goes first, so that a
    // session bus around it ends, and the bus's services with it.
    void TearDown() override
    {
        if (programPid > 0 && wrapper.state() != QProcess::NotRunning) {
            ::kill(static_cast<pid_t>(programPid), SIGKILL);
            wrapper.waitForFinished(kTimeoutMs);
        }
        for (QProcess *process : {&program, &wrapper}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(kTimeoutMs);
            }
        }
    }

    // Starts `command` and waits until the main window is on the screen.
    void start(QProcess &process, const QString &command, const QStringList &arguments)
    {
        process.setProcessEnvironment(environment);
        if (&process == &program) {
            process.setProcessChannelMode(QProcess::ForwardedChannels); // its warnings, if any
        } else { // the bus and its services chat
            process.setStandardOutputFile(QProcess::nullDevice());
            process.setStandardErrorFile(QProcess::nullDevice());
        }
        process.start(command, arguments);
        ASSERT_TRUE(process.waitForStarted(kTimeoutMs));
        ASSERT_TRUE(waitFor([this] { return visibleWindows("^Quillet$") == 1; }))
            << "the main window did not show";
        const QByteArray geometry =
            run("xdotool",
                {"search", "--onlyvisible", "--name", "^Quillet$", "getwindowgeometry", "--shell"},
                environment)
                .text;
        for (const QByteArray &line : geometry.split('\n')) {
            if (line.startsWith("X="))
                windowOrigin.setX(line.mid(2).toInt());
            else if (line.startsWith("Y="))
                windowOrigin.setY(line.mid(2).toInt());
        }
    }

    int visibleWindows(const QString &titlePattern) const
    {
        const QByteArray ids =
            run("xdotool", {"search", "--onlyvisible", "--name", titlePattern}, environment)
                .text.trimmed();
        return ids.isEmpty() ? 0 : static_cast<int>(ids.split('\n').size());
    }

    int aboutWindows() const { return visibleWindows("^About Quillet$"); }

    // The program's windows on the screen: the main window, and a menu while one is open.
    int programWindows() const
    {
        const QByteArray ids =
            run("xdotool", {"search", "--onlyvisible", "--classname", "^quillet$"}, environment)
                .text.trimmed();
        return ids.isEmpty() ? 0 : static_cast<int>(ids.split('\n').size());
    }

    // A click at a point of the main window, with the left button unless told otherwise. (Not
    // with --sync, which waits for a pointer motion that never comes when the pointer is there
    // already.)
    void click(QPoint inWindow, int button = 1) const
    {
        const QPoint at = windowOrigin + inWindow;
        const QStringList clickThere = {"mousemove", QString::number(at.x()),
                                        QString::number(at.y()), "click", QString::number(button)};
        const Output done = run("xdotool", clickThere, environment);
        ASSERT_EQ(done.exitCode, 0) << "xdotool failed to click";
    }

    void pressKey(const QString &key) const
    {
        ASSERT_EQ(run("xdotool", {"key", key}, environment).exitCode, 0) << "xdotool failed";
    }

    template <typename Condition> static bool waitFor(Condition condition)
    {
        const QDeadlineTimer deadline(kTimeoutMs);
        while (!condition()) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(20);
        }
        return true;
    }

    // What the screen shows of the main window.
    QImage screenshot() const
    {
        QImage image;
        image.loadFromData(run("import", {"-window", "root", "png:-"}, environment).text, "PNG");
        return image.copy(QRect(windowOrigin, QSize(900, 450)))
            .convertToFormat(QImage::Format_RGB32);
    }

    // Closes the program like a logout does; it stores the masks on the way out.
    void closeProgram(qint64 pid, QProcess &waitOn)
    {
        ASSERT_GT(pid, 0) << "no program to close"; // kill(0) would signal the test runner too
        ::kill(static_cast<pid_t>(pid), SIGTERM);
        ASSERT_TRUE(waitOn.waitForFinished(kTimeoutMs));
    }

    testsupport::TempDataHome home;
    std::optional<testsupport::VirtualScreen> screen;
    QProcessEnvironment environment;
    QProcess program;
    QProcess wrapper;      // a private session bus around the program, when a test needs one
    qint64 programPid = 0; // the program's own process id inside the wrapper
    QPoint windowOrigin;   // the main window's top left corner on the screen
};

// Points of the main window, from its layout.
constexpr QPoint kVersionLabel(860, 437);
constexpr QPoint kSegmentA(110, 50);
constexpr QPoint kD2FillButton(448, 58);
constexpr QPoint kTopLeftDot(550, 50);
constexpr QPoint kD1Field(115, 356);

TEST_F(DesktopTest, PressThatClosesTheAboutWindowAlsoDoesItsWork)
{
    ASSERT_NO_FATAL_FAILURE(start(program, QUILLET_BINARY, {}));
    const auto openAbout = [this] {
        click(kVersionLabel);
        return waitFor([this] { return aboutWindows() == 1; });
    };
    const auto aboutCloses = [this] { return waitFor([this] { return aboutWindows() == 0; }); };

    ASSERT_TRUE(openAbout());
    click(kSegmentA);
    EXPECT_TRUE(aboutCloses());

    ASSERT_TRUE(openAbout());
    click(kVersionLabel);
    QThread::msleep(300); // the old window closes at once; a fresh one has had time to show
    EXPECT_EQ(aboutWindows(), 1) << "the second press on the label opened no About window";

    if (aboutWindows() == 0) {
        ASSERT_TRUE(openAbout());
    }
    click(kD2FillButton);
    EXPECT_TRUE(aboutCloses());

    ASSERT_TRUE(openAbout());
    click(kTopLeftDot);
    EXPECT_TRUE(aboutCloses());

    closeProgram(program.processId(), program);
    classPreferences stored("Tovarin", "Quillet");
    EXPECT_EQ(stored.getStringValue(preferencesschema::kD1, ""), "1")
        << "segment A was not toggled";
    EXPECT_EQ(stored.getStringValue(preferencesschema::kD2, ""), "32767") << "F was not pressed";
    EXPECT_EQ(stored.getStringValue(preferencesschema::kMatrix, ""), "128, 0, 0, 0, 0, 0, 0, 0")
        << "the dot was not toggled";
}

// The copy menu as a user meets it: opened with the right button, an item chosen from the
// keyboard, and the X clipboard read by another program, as a firmware editor would paste it.
TEST_F(DesktopTest, TheRightButtonOpensTheCopyMenuAndItsCopyReachesOtherPrograms)
{
    if (!installed("xclip"))
        GTEST_SKIP() << "xclip is not installed";
    ASSERT_NO_FATAL_FAILURE(start(program, QUILLET_BINARY, {}));
    click(kSegmentA); // D1's mask is 1: 0b00000001 in the first start's format

    click(kD1Field, 3);
    ASSERT_TRUE(waitFor([this] { return programWindows() == 2; })) << "no menu opened";
    pressKey("Up"); // from no item to the last one, "Copy as C declaration"
    pressKey("Return");
    ASSERT_TRUE(waitFor([this] { return programWindows() == 1; })) << "the menu stayed open";
    QByteArray pasted;
    const bool copied = waitFor([this, &pasted] {
        pasted = run("xclip", {"-o", "-selection", "clipboard"}, environment).text;
        return !pasted.isEmpty();
    });
    EXPECT_TRUE(copied) << "nothing on the clipboard";
    EXPECT_EQ(pasted, "/* seg7, wiring editor, --format=bin */\n"
                      "static const uint8_t seg7[] = { 0b00000001 };\n");

    // The Menu key opens one menu, at the field with the focus, and Escape closes it.
    pressKey("Menu");
    EXPECT_TRUE(waitFor([this] { return programWindows() == 2; })) << "the Menu key opened none";
    QThread::msleep(200); // long enough for a second menu to show, if one came
    EXPECT_EQ(programWindows(), 2);
    pressKey("Escape");
    EXPECT_TRUE(waitFor([this] { return programWindows() == 1; }));

    closeProgram(program.processId(), program);
    classPreferences stored("Tovarin", "Quillet");
    EXPECT_EQ(stored.getStringValue(preferencesschema::kD1, ""), "1") << "the copy changed D1";
}

TEST_F(DesktopTest, DarkGtkThemeGivesADarkReadableWindow)
{
    const QString gtkTheme =
        QDir(QLibraryInfo::path(QLibraryInfo::PluginsPath)).filePath("platformthemes/libqgtk3.so");
    if (!QFile::exists(gtkTheme))
        GTEST_SKIP() << "Qt's gtk3 platform theme (qt6-gtk-platformtheme) is not installed";
    for (const char *tool : {"dbus-run-session", "dbus-send"}) {
        if (!installed(tool))
            GTEST_SKIP() << tool << " is not installed";
    }
    environment.insert("QT_QPA_PLATFORMTHEME", "gtk3");
    environment.insert("GTK_THEME", "Adwaita:dark");
    environment.remove("DBUS_SESSION_BUS_ADDRESS");

    // On a private session bus, as on a desktop: the portal (started on the bus's demand when
    // installed) is asked once first, so that it answers the program in time, and its answer is
    // kept. The program's process id is kept too, to close it like a logout does.
    QTemporaryDir scratch;
    const QString portalAnswer = scratch.filePath("portal"), pidFile = scratch.filePath("pid");
    const QString script = "dbus-send --session --print-reply --reply-timeout=5000 "
                           "--dest=org.freedesktop.portal.Desktop /org/freedesktop/portal/desktop "
                           "org.freedesktop.portal.Settings.Read string:org.freedesktop.appearance "
                           "string:color-scheme >\"$1\" 2>/dev/null; echo $$ >\"$2\"; exec \"$0\"";
    ASSERT_NO_FATAL_FAILURE(
        start(wrapper, "dbus-run-session",
              {"--", "sh", "-c", script, QUILLET_BINARY, portalAnswer, pidFile}));
    QFile pid(pidFile);
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    programPid = pid.readAll().trimmed().toLongLong();
    ASSERT_GT(programPid, 0);

    QFile answer(portalAnswer);
    const QByteArray reply = answer.open(QIODevice::ReadOnly) ? answer.readAll() : QByteArray();
    const qsizetype value = reply.lastIndexOf("uint32");
    std::cout << "  the portal's color-scheme: "
              << (value < 0 ? "no answer" : reply.mid(value).simplified().toStdString()) << "\n";

    const QImage shot = screenshot();
    ASSERT_EQ(shot.size(), QSize(900, 450));
    const QColor window = testsupport::commonestColour(shot, shot.rect());
    EXPECT_LT(testsupport::relativeLuminance(window), 0.1) << "the window is not dark";
    EXPECT_EQ(shot.pixelColor(kSegmentA), QColor(43, 43, 43)) << "an unlit LED on a dark window";
    EXPECT_GE(testsupport::outlineContrast(shot, kSegmentA, {0, -1}, window), 3.0);
    // The status bar's labels, on the window's colour.
    for (const QRect &label : {QRect(9, 427, 493, 20), QRect(735, 427, 157, 20)})
        EXPECT_GE(testsupport::strongestContrast(shot, label, window), 4.5);

    closeProgram(programPid, wrapper);
}

} // namespace
