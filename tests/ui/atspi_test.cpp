// The real program as a screen reader meets it: over AT-SPI, the accessibility bus of Linux
// desktops, on a virtual X server with a private session bus. A client in Python (pyatspi, as
// Orca uses it; atspi_probe.py) walks the tree, listens for the status bar's message and the
// announcements, reads a mask field, toggles a segment through its action and waits for its
// event, the mask and its announcement, follows the focus that F6 moves into the displays,
// confirms a refused matrix text, tabs between fields, and presses the version label and reads
// the About dialog; the tests here read what it found. Each test skips when the tools it needs
// are not installed.
#include "core/displaymodel.h"
#include "core/maskformat.h"
#include "tests/support/testsupport.h"
#include "tests/support/virtualscreen.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRect>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The limit for each start, stop and short wait of a helper process, and for the search for the
// About window.
constexpr int kStartMs = 30000;
// The client's own waits (for the program on the bus, the mask, the message) each get a minute;
// the whole client, walking some 130 objects over the bus, gets three.
constexpr int kProbeWaitSeconds = 60;
constexpr int kProbeMs = 180000;

const QString kPython = "/usr/bin/python3"; // Debian's, which has pyatspi
// Its presence is taken as a sign that the accessibility bus is installed. The file is also copied
// into the private bus's services folder so that bus can start it on demand.
const QString kBusService = "/usr/share/dbus-1/services/org.a11y.Bus.service";

// True when the program is found on the search path.
bool installed(const QString &program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// Runs the interpreter on a bare import. A crash, a timeout or a nonzero exit all count as pyatspi
// being absent.
bool pythonHasPyatspi()
{
    QProcess python;
    python.start(kPython, {"-c", "import pyatspi"});
    return python.waitForFinished(kStartMs) && python.exitStatus() == QProcess::NormalExit &&
           python.exitCode() == 0;
}

// A session bus of its own that starts nothing but the accessibility bus on demand (no desktop
// portal, no other service of the machine), listening in `folder`.
QString writeBusConfig(const QDir &folder)
{
    folder.mkpath("services");
    QFile::copy(kBusService, folder.filePath("services/org.a11y.Bus.service"));
    const QString path = folder.filePath("session.conf");
    QFile config(path);
    // On failure an empty path is returned, which SetUp asserts against.
    if (!config.open(QIODevice::WriteOnly))
        return {};
    // The %1 placeholder makes the daemon create its socket under the scratch folder, and %2
    // points it at the services folder. The default policy allows sending to, eavesdropping on and
    // owning any name.
    config.write(QStringLiteral(
                     "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                     "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                     "<busconfig>\n"
                     "  <type>session</type>\n"
                     "  <listen>unix:tmpdir=%1</listen>\n"
                     "  <servicedir>%2</servicedir>\n"
                     "  <policy context=\"default\">\n"
                     "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                     "    <allow eavesdrop=\"true\"/>\n"
                     "    <allow own=\"*\"/>\n"
                     "  </policy>\n"
                     "</busconfig>\n")
                     .arg(folder.path(), folder.filePath("services"))
                     .toUtf8());
    return path;
}

// Asks the process to terminate and kills it only if it has not ended within kStartMs. A process
// that never started or has already finished is left alone.
void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(kStartMs)) {
        process.kill();
        process.waitForFinished(kStartMs);
    }
}

// What the client reported, and whether the About window showed after it pressed the label.
struct Findings {
    // The single JSON object the client printed on standard output.
    QJsonObject report;
    QList<QJsonObject> tree; // every object, depth first, the application first
    // Found on this side rather than by the client, by searching the virtual screen for a visible
    // window with that title.
    bool aboutShowed = false;
};

// Each test builds its own virtual screen, private bus and data home, runs the program and the
// client once through probe, and then checks one part of the findings.
class AtSpiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Missing tools make the test skip rather than fail. These checks come before anything is
        // started, so a skip leaves nothing to stop.
        for (const char *tool : {"Xvfb", "xdpyinfo", "xdotool", "dbus-daemon"}) {
            if (!installed(tool))
                GTEST_SKIP() << tool << " is not installed";
        }
        if (!QFile::exists(kBusService))
            GTEST_SKIP() << "the accessibility bus (at-spi2-core) is not installed";
        if (!pythonHasPyatspi())
            GTEST_SKIP() << "pyatspi (python3-pyatspi) is not installed";

        // Xvfb is started at 1024 by 600 pixels; an empty display name means it did not start.
        screen.emplace(QSize(1024, 600));
        ASSERT_FALSE(screen->display().isEmpty()) << "Xvfb did not start";
        ASSERT_TRUE(scratch.isValid());
        const QDir folder(scratch.path());
        // The runtime folder is made private to its owner, mode 0700, as XDG_RUNTIME_DIR requires.
        folder.mkpath("runtime");
        QFile::setPermissions(folder.filePath("runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ExeOwner);
        const QString config = writeBusConfig(folder);
        ASSERT_FALSE(config.isEmpty());

        // The daemon's errors are discarded. With --print-address=1, its first line of output is
        // the address clients must use, so the test waits for that line before going on.
        bus.setStandardErrorFile(QProcess::nullDevice());
        bus.start("dbus-daemon", {"--config-file=" + config, "--nofork", "--print-address=1"});
        ASSERT_TRUE(bus.waitForStarted(kStartMs));
        ASSERT_TRUE(bus.waitForReadyRead(kStartMs)) << "the session bus gave no address";
        const QString address = QString::fromUtf8(bus.readLine().trimmed());
        ASSERT_FALSE(address.isEmpty());

        // Starts from the test's own environment and overrides what would otherwise reach the real
        // desktop: the display, the session bus and the runtime and data folders.
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", screen->display());
        environment.insert("DBUS_SESSION_BUS_ADDRESS", address);
        environment.insert("XDG_RUNTIME_DIR", folder.filePath("runtime"));
        // The data home is a temporary one, so nothing from another run is restored; the first
        // test expects no element to be checked.
        environment.insert("XDG_DATA_HOME", home.path());
        environment.insert("QT_QPA_PLATFORM", "xcb");
        // Qt publishes its tree only when the desktop says a screen reader runs; here it
        // always does.
        environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        // Removing the theme variables keeps desktop styling out. Removing AT_SPI_BUS_ADDRESS
        // makes the program and the client look up the accessibility bus through the private
        // session bus instead of an outer one.
        environment.remove("QT_QPA_PLATFORMTHEME");
        environment.remove("GTK_THEME");
        environment.remove("AT_SPI_BUS_ADDRESS");
    }

    // A test that stopped half-way leaves nothing running: the program first, then its bus
    // (whose accessibility bus then ends too), then the screen.
    void TearDown() override
    {
        stop(program);
        stop(bus);
        screen.reset();
    }

    // Starts the program, runs the client against it and reads its report.
    void probe()
    {
        // The program and the client share one environment, so they meet on the same display and
        // the same bus.
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel); // its warnings, if any
        // The program's standard output is dropped.
        program.setStandardOutputFile(QProcess::nullDevice());
        program.start(QUILLET_BINARY, {});
        ASSERT_TRUE(program.waitForStarted(kStartMs));

        QProcess client;
        client.setProcessEnvironment(environment);
        client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The client gets the script path and its per-wait limit in seconds, and must print one
        // JSON object on standard output.
        client.start(kPython, {QUILLET_ATSPI_PROBE, QString::number(kProbeWaitSeconds)});
        ASSERT_TRUE(client.waitForStarted(kStartMs));
        // A client that overruns is stopped and the test fails. The report is read only from a
        // client that ended by itself.
        if (!client.waitForFinished(kProbeMs)) {
            stop(client);
            FAIL() << "the AT-SPI client did not finish";
        }
        ASSERT_EQ(client.exitCode(), 0) << "the AT-SPI client failed";
        const QJsonDocument document = QJsonDocument::fromJson(client.readAllStandardOutput());
        ASSERT_TRUE(document.isObject()) << "the AT-SPI client printed no report";
        findings.report = document.object();
        // The client reports its own failure as an "error" entry in an otherwise valid report, and
        // that text becomes the failure message.
        ASSERT_FALSE(findings.report.contains("error"))
            << findings.report.value("error").toString().toStdString();
        // The tree arrives as a JSON array, and each entry is copied into findings.tree in the
        // order printed.
        for (const QJsonValue &entry : findings.report.value("tree").toArray())
            findings.tree.append(entry.toObject());
        ASSERT_FALSE(findings.tree.isEmpty());
        // This is checked only after the client has ended, because the client pressed the version
        // label during its run.
        findings.aboutShowed = aboutWindowShows();
    }

    bool aboutWindowShows()
    {
        // Polls every 50 ms until kStartMs has passed. A search that exits 0 with output has found
        // a visible window whose title matches the anchored pattern exactly.
        const QDeadlineTimer deadline(kStartMs);
        while (!deadline.hasExpired()) {
            QProcess search;
            search.setProcessEnvironment(environment);
            search.start("xdotool", {"search", "--onlyvisible", "--name", "^About Quillet$"});
            if (search.waitForFinished(kStartMs) && search.exitCode() == 0 &&
                !search.readAllStandardOutput().trimmed().isEmpty())
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    // The objects of a role, and of a role under a parent (found by its path).
    QList<QJsonObject> withRole(const QString &role) const
    {
        // A linear scan of the flattened tree, so the result keeps the tree's depth-first order.
        QList<QJsonObject> found;
        for (const QJsonObject &entry : findings.tree)
            if (entry.value("role").toString() == role)
                found.append(entry);
        return found;
    }
    QList<QJsonObject> childrenOf(const QJsonObject &parent) const
    {
        // A child's path is its parent's path plus one more item. A parent with path [p1, p2] has
        // as children exactly the entries whose path has three items beginning p1, p2; deeper
        // descendants fail the size check.
        const QJsonArray path = parent.value("path").toArray();
        QList<QJsonObject> found;
        for (const QJsonObject &entry : findings.tree) {
            const QJsonArray at = entry.value("path").toArray();
            if (at.size() == path.size() + 1 && std::equal(path.begin(), path.end(), at.begin()))
                found.append(entry);
        }
        return found;
    }
    static QRect extentsOf(const QJsonObject &entry)
    {
        // Extents must be four numbers, read as x, y, width and height. Any other count gives an
        // empty rectangle, which the callers' checks reject.
        const QJsonArray box = entry.value("extents").toArray();
        return box.size() == 4 ? QRect(box[0].toInt(), box[1].toInt(), box[2].toInt(),
                                       box[3].toInt())
                               : QRect();
    }
    // States are matched by the exact names the client printed.
    static bool has(const QJsonObject &entry, const char *state)
    {
        return entry.value("states").toArray().contains(QString::fromLatin1(state));
    }

    // Optional so the screen starts only after the skip checks and is ended last in TearDown.
    std::optional<testsupport::VirtualScreen> screen;
    // Created with the fixture; its path is handed to the program as XDG_DATA_HOME.
    testsupport::TempDataHome home;
    QTemporaryDir scratch;
    QProcessEnvironment environment;
    QProcess bus;
    QProcess program;
    Findings findings;
};

TEST_F(AtSpiTest, EachDisplayIsANamedGroupOfCheckBoxesWithTheirPlacesOnScreen)
{
    ASSERT_NO_FATAL_FAILURE(probe());
    const QList<QJsonObject> frames = withRole("frame");
    // Exactly one frame, the main window, whose extents must contain every element.
    ASSERT_EQ(frames.size(), 1);
    const QRect window = extentsOf(frames[0]);
    ASSERT_FALSE(window.isEmpty());

    // The three display groups and their element counts; any other child of the frame is skipped.
    const QMap<QString, int> expected{{"Digit 1, seven segments and point", 8},
                                      {"Digit 2, fourteen segments and point", 15},
                                      {"Matrix, 8 by 8", 64}};
    QMap<QString, int> groups;
    for (const QJsonObject &group : childrenOf(frames[0])) {
        if (!expected.contains(group.value("name").toString()))
            continue;
        const QString name = group.value("name").toString();
        SCOPED_TRACE(name.toStdString());
        QSet<QString> names;
        for (const QJsonObject &element : childrenOf(group)) {
            EXPECT_EQ(element.value("role").toString(), "check box");
            EXPECT_TRUE(has(element, "focusable"));
            EXPECT_FALSE(has(element, "checked")) << "a fresh start lights nothing";
            EXPECT_TRUE(element.value("actions").toArray().contains("Toggle"));
            const QRect extents = extentsOf(element);
            EXPECT_FALSE(extents.isEmpty());
            EXPECT_TRUE(window.contains(extents)) << element.value("name").toString().toStdString();
            EXPECT_TRUE(extentsOf(group).intersects(extents));
            names.insert(element.value("name").toString());
        }
        // A set of names as large as the count shows that no name repeats within the group.
        EXPECT_EQ(names.size(), expected[name]) << "every element named, each once";
        groups[name] = static_cast<int>(childrenOf(group).size());
    }
    EXPECT_EQ(groups, expected);
    // 87 check boxes in the whole tree is 8 + 15 + 64, so no check box lies outside the three
    // displays.
    EXPECT_EQ(withRole("check box").size(), 87);
}

TEST_F(AtSpiTest, FocusableObjectsOutsideTheDisplaysHaveUniqueNames)
{
    ASSERT_NO_FATAL_FAILURE(probe());
    QMap<QString, int> uses;
    int focusable = 0;
    for (const QJsonObject &entry : findings.tree) {
        // Check boxes are left out here, since their names are checked group by group in the first
        // test.
        if (!has(entry, "focusable") || entry.value("role").toString() == "check box")
            continue;
        ++focusable;
        const QString name = entry.value("name").toString();
        EXPECT_FALSE(name.isEmpty()) << "a focusable " << entry.value("role").toString().toStdString()
                                     << " without a name";
        ++uses[name];
    }
    EXPECT_EQ(focusable, 24) << "the 22 Tab stops, the radio group counting as its 3 buttons";
    // Each name must be used exactly once among these controls.
    for (auto it = uses.cbegin(); it != uses.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << "\"" << it.key().toStdString() << "\" names several controls";

    const QList<QJsonObject> statusBars = withRole("status bar");
    ASSERT_EQ(statusBars.size(), 1);
    EXPECT_TRUE(findings.report.value("welcome").toBool()) << "the status bar's name is its message";
}

TEST_F(AtSpiTest, ToggleActionLightsTheSegmentItsMaskFollowsAndTheChangeIsHeard)
{
    ASSERT_NO_FATAL_FAILURE(probe());
    // The expected mask after toggling digit 1's element 0. It is rendered by the core's own
    // d1Text, so the test does not spell out the text format.
    quillet::D1Bits lit{};
    lit[0] = quillet::kLit;
    EXPECT_EQ(findings.report.value("mask_before").toString().toStdString(),
              quillet::d1Text(quillet::D1Bits{}, quillet::OutputFormat::Bin));
    // Every value is read from the report, and a missing key reads as false or an empty string, so
    // it fails the check.
    EXPECT_TRUE(findings.report.value("toggled").toBool());
    EXPECT_TRUE(findings.report.value("checked_after").toBool()) << "the check box stayed unchecked";
    EXPECT_TRUE(findings.report.value("checked_event").toBool()) << "no checked event was heard";
    EXPECT_EQ(findings.report.value("mask_after").toString().toStdString(),
              quillet::d1Text(lit, quillet::OutputFormat::Bin));
}

TEST_F(AtSpiTest, F6PutsTheFocusOnTheFirstSegmentAndAScreenReaderFollows)
{
    ASSERT_NO_FATAL_FAILURE(probe());
    // The entry holds the role, the name and the parent's name of the first check box heard to
    // take the focus, in that order.
    const QJsonArray first = findings.report.value("first_focused").toArray();
    ASSERT_EQ(first.size(), 3) << "no focus on a check box was heard";
    EXPECT_EQ(first[0].toString(), "check box");
    EXPECT_EQ(first[1].toString(), "Segment A, top");
    EXPECT_EQ(first[2].toString(), "Digit 1, seven segments and point");
}

TEST_F(AtSpiTest, StatusMessagesArriveAsEventsAndTheVersionLabelOpensAbout)
{
    ASSERT_NO_FATAL_FAILURE(probe());
    EXPECT_TRUE(findings.report.value("status_event").toBool())
        << "no event carried \"Bitmask copied to clipboard.\" from the status bar";
    EXPECT_TRUE(findings.report.value("version_pressed").toBool());
    EXPECT_TRUE(findings.aboutShowed) << "pressing the version label opened no About window";
}

TEST_F(AtSpiTest, AnnouncementsAreNotificationsThatShowBeneathTheStatusBar)
{
    ASSERT_NO_FATAL_FAILURE(probe());
    EXPECT_TRUE(findings.report.value("copy_announced").toBool())
        << "\"Bitmask copied to clipboard.\" never showed as a notification";
    EXPECT_TRUE(findings.report.value("toggle_announced").toBool())
        << "the toggle's new mask was not announced";
    // The list must be exactly one entry: the status bar.
    EXPECT_EQ(findings.report.value("announcement_parents").toArray(), QJsonArray{"status bar"});
}

TEST_F(AtSpiTest, AMaskFieldReadsWholeAndARefusedTextMarksIt)
{
    ASSERT_NO_FATAL_FAILURE(probe());
    // The mask field's text, character count, attribute run, line and states, as read over the
    // bus.
    const QJsonObject field = findings.report.value("field").toObject();
    const QString text = field.value("text").toString();
    ASSERT_FALSE(text.isEmpty());
    // A character count equal to the text's length, together with one run and one line both
    // spanning 0 to that length, shows the field is read whole.
    EXPECT_EQ(field.value("count").toInt(), text.size());
    EXPECT_EQ(field.value("run").toArray(), (QJsonArray{0, int(text.size())}))
        << "one attribute run over the whole text";
    EXPECT_EQ(field.value("line").toArray(), (QJsonArray{text, 0, int(text.size())}));
    EXPECT_TRUE(field.value("states").toArray().contains("editable"));

    EXPECT_TRUE(findings.report.value("error_announced").toBool())
        << "the refused matrix text's error was not announced";
    EXPECT_EQ(findings.report.value("refused_description").toString(), "Invalid entry");
    EXPECT_EQ(findings.report.value("mended_description").toString(),
              "Type a mask and press Return to light the display from it");
}

TEST_F(AtSpiTest, TabbingBetweenFieldsTellsNoSelectionNews)
{
    ASSERT_NO_FATAL_FAILURE(probe());
    // Without a tab in both directions the selection check below would prove nothing, so that is
    // asserted first.
    ASSERT_TRUE(findings.report.value("tabbed").toBool()) << "the focus did not go both ways";
    EXPECT_EQ(findings.report.value("selection_news").toArray(), QJsonArray{})
        << "a field's selection, made or dropped with the focus, was told";
}

TEST_F(AtSpiTest, NoButtonIsCalledTheDefaultAndFormatButtonsTellTheirPlace)
{
    ASSERT_NO_FATAL_FAILURE(probe());
    const QList<QJsonObject> buttons = withRole("push button");
    EXPECT_GE(buttons.size(), 18);
    for (const QJsonObject &button : buttons)
        EXPECT_FALSE(has(button, "is default")) << button.value("name").toString().toStdString();
    // Each radio's description gives its place, and their order in the tree must be Bin, Hex, Dec.
    QStringList places;
    for (const QJsonObject &radio : withRole("radio button"))
        places.append(radio.value("name").toString() + ": " +
                      radio.value("description").toString());
    EXPECT_EQ(places, (QStringList{"Bin: 1 of 3", "Hex: 2 of 3", "Dec: 3 of 3"}));
}

TEST_F(AtSpiTest, AboutIsADialogOfTheApplicationWithItsTextsAndALink)
{
    ASSERT_NO_FATAL_FAILURE(probe());
    QList<QJsonObject> about;
    // The dialog comes first, then its descendants in tree order.
    for (const QJsonValue &entry : findings.report.value("about").toArray())
        about.append(entry.toObject());
    ASSERT_FALSE(about.isEmpty()) << "no dialog \"About Quillet\" in the application's tree";
    EXPECT_EQ(about[0].value("role").toString(), "dialog");
    QStringList roles, names;
    for (qsizetype i = 1; i < about.size(); ++i) {
        roles.append(about[i].value("role").toString());
        names.append(about[i].value("name").toString());
    }
    // Eight named descendants; the positions checked below are fixed indices into this list.
    ASSERT_EQ(names.size(), 8) << names.join(" | ").toStdString();
    EXPECT_EQ(names.mid(0, 2), (QStringList{"Quillet", "Version: 1.22 (12 Jun 2024)"}));
    EXPECT_EQ(names[4], "For information or support:");
    EXPECT_TRUE(names[5].startsWith("https://"));
    EXPECT_EQ(roles[5], "link");
    EXPECT_TRUE(names[6].startsWith("Built "));
    EXPECT_TRUE(names[7].startsWith("Keys: F6"));
    // Seven labels plus the one link make up the eight.
    EXPECT_EQ(roles.count("label"), 7);
}

} // namespace
