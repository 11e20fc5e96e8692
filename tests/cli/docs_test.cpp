// The README's and the manual page's examples of quillet-mask, run as they are printed there, and
// their tables of wirings against the program's own table: the documents cannot drift from what
// the program does.
#include "cli/boardtable.h"
#include "cli/helptext.h"
#include "core/namedwiring.h"
#include "tests/support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Example {
    QString command;   // after "$ "
    QByteArray output; // the lines printed below it
};

QString sourceFile(const QString &path)
{
    QFile file(QStringLiteral(QUILLET_SOURCE_DIR "/") + path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return QString::fromUtf8(file.readAll());
}

// The manual page's source as it reads: "\-" is a minus, "\ " a blank.
QString unescapedManPage()
{
    return sourceFile("cli/quillet-mask.1.in").replace("\\-", "-").replace("\\ ", " ");
}

// Each "$ " line between the block's fences, with the lines up to the next one or the fence.
std::vector<Example> examplesBetween(const QString &text, const QString &opens,
                                     const QString &closes)
{
    std::vector<Example> examples;
    bool inBlock = false;
    Example *current = nullptr; // the example whose output the next lines are
    for (const QString &line : text.split('\n')) {
        if (!inBlock && line.startsWith(opens)) {
            inBlock = true;
        } else if (inBlock && line.startsWith(closes)) {
            inBlock = false;
            current = nullptr;
        } else if (inBlock && line.startsWith("$ ")) {
            examples.push_back({line.mid(2), ""});
            current = &examples.back();
        } else if (current) {
            current->output += line.toUtf8() + '\n';
        }
    }
    return examples;
}

// The command through a shell, with this build's quillet-mask first on the PATH: what a reader
// who typed it would see, standard error and output as they come.
QByteArray runAsPrinted(const QString &command, const QString &folder = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PATH", QFileInfo(QUILLET_MASK_BINARY).absolutePath() + ":" + env.value("PATH"));
    env.insert("LC_ALL", "C.UTF-8");
    env.insert("XDG_DATA_HOME", QDir::tempPath() + "/quillet-docs-test-no-data");
    QProcess shell;
    shell.setProcessEnvironment(env);
    shell.setProcessChannelMode(QProcess::MergedChannels);
    if (!folder.isEmpty())
        shell.setWorkingDirectory(folder);
    shell.start("sh", {"-c", command});
    if (!shell.waitForFinished(30000))
        return "(did not finish)";
    return shell.readAll();
}

void checkExamples(const std::vector<Example> &examples, const char *where)
{
    int checked = 0;
    for (const Example &example : examples) {
        // Skipped: examples without output, and those of pictures the reader has.
        if (!example.command.contains("quillet-mask") || example.output.trimmed().isEmpty() ||
            example.command.contains(".png") || example.command.contains(".gif"))
            continue;
        EXPECT_EQ(runAsPrinted(example.command), example.output)
            << where << ": $ " << example.command.toStdString();
        ++checked;
    }
    EXPECT_GE(checked, 4) << where << ": too few examples found to say anything";
}

} // namespace

TEST(Documents, TheReadmesExamplesPrintWhatTheReadmeShows)
{
    checkExamples(examplesBetween(sourceFile("README.md"), "```", "```"), "README.md");
}

TEST(Documents, TheManualPagesExamplesPrintWhatThePageShows)
{
    checkExamples(examplesBetween(unescapedManPage(), ".EX", ".EE"), "quillet-mask.1");
}

// The help shows most of its examples without their output; each that needs no file of the
// reader's must at least run, and the output it does show is the program's.
TEST(Documents, TheHelpsExamplesRun)
{
    int ran = 0;
    const QString help = QString::fromUtf8(runAsPrinted("quillet-mask --help"));
    const QStringList lines = help.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString example = lines[i].trimmed();
        if (example.startsWith("$ ")) {
            EXPECT_TRUE(example.startsWith("$ quillet-mask ")) << example.toStdString();
        }
        // The output shown below an example: the lines indented at least as deep, up to the
        // next example or option.
        QStringList shown;
        for (qsizetype k = i + 1;
             k < lines.size() && lines[k].startsWith("    ") &&
             !lines[k].trimmed().startsWith("$ ") && !lines[k].trimmed().startsWith("-");
             ++k)
            shown << lines[k].mid(4);
        if (example.startsWith("$ quillet-mask ") && !shown.isEmpty() &&
            !shown.join('\n').contains("(over several lines)")) {
            const QString printed = QString::fromUtf8(runAsPrinted(example.mid(2)));
            EXPECT_EQ(printed, shown.join('\n') + '\n') << example.toStdString();
        }
        if (!example.startsWith("$ quillet-mask ") || example.contains(".png") ||
            example.contains(".gif") || example.contains(" stored"))
            continue;
        const QString command = example.mid(2) + " >/dev/null; echo $?";
        EXPECT_EQ(runAsPrinted(command), "0\n") << example.toStdString();
        ++ran;
    }
    EXPECT_GE(ran, 10);
}

TEST(Documents, TheTablesOfWiringsAreTheProgramsOwn)
{
    // The manual page holds the help's table line for line.
    EXPECT_TRUE(unescapedManPage().contains(QString::fromStdString(maskcli::wiringsTable())))
        << maskcli::wiringsTable();

    // The README has a row per wiring: its name, then each display's order or "(none)".
    const QString readme = sourceFile("README.md");
    for (const quillet::NamedWiring &named : quillet::kNamedWirings) {
        const QString name = QString::fromUtf8(named.name.data(), named.name.size());
        const QRegularExpression row("^\\| `" + name + "`[^\\n]*$",
                                     QRegularExpression::MultilineOption);
        const QRegularExpressionMatch match = row.match(readme);
        ASSERT_TRUE(match.hasMatch()) << "no README row for " << named.name;
        const QStringList cells = match.captured().split('|');
        ASSERT_EQ(cells.size(), 6) << match.captured().toStdString();
        const auto cell = [](const auto &order, auto write) {
            return order ? QString::fromStdString(write(*order)) : QStringLiteral("(none)");
        };
        EXPECT_EQ(cells[2].trimmed(),
                  cell(named.seg7, [](const auto &o) { return quillet::segmentNames(o); }));
        EXPECT_EQ(cells[3].trimmed(),
                  cell(named.seg14, [](const auto &o) { return quillet::segmentNames(o); }));
        EXPECT_EQ(cells[4].trimmed(),
                  cell(named.matrix, [](const auto &o) { return quillet::columnNames(o); }));
    }
}

// Each board of the help's table is in the manual page with its example, and every example runs,
// the picture one on a banner of four modules.
TEST(Documents, TheBoardsAreThoseOfTheHelpAndTheirExamplesRun)
{
    const QString manual = unescapedManPage();
    const QString help = QString::fromUtf8(runAsPrinted("quillet-mask --help"));
    QTemporaryDir dir;
    QImage banner(32, 8, QImage::Format_RGB32);
    banner.fill(Qt::black);
    banner.setPixelColor(0, 0, Qt::white);
    ASSERT_TRUE(banner.save(dir.filePath("banner32x8.png")));
    for (const maskcli::BoardRow &row : maskcli::boardTable()) {
        const QString board = QString::fromUtf8(row.board.data(), qsizetype(row.board.size()));
        const QString example =
            "quillet-mask " + QString::fromUtf8(row.example.data(), qsizetype(row.example.size()));
        EXPECT_TRUE(manual.contains(".B " + board + "\n")) << board.toStdString();
        EXPECT_TRUE(manual.contains("$ " + example + "\n")) << example.toStdString();
        EXPECT_TRUE(help.contains("  " + board + "  ")) << board.toStdString();
        EXPECT_TRUE(help.contains("    $ " + example + "\n")) << example.toStdString();
        const QByteArray ran = runAsPrinted(example + "; echo status $?", dir.path());
        EXPECT_TRUE(ran.endsWith("\nstatus 0\n"))
            << example.toStdString() << ": " << ran.toStdString();
    }
    // The chain's example: the module at the left end comes last.
    EXPECT_EQ(
        runAsPrinted("quillet-mask image --chain right-first -f dec banner32x8.png", dir.path()),
        "0, 0, 0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0, 0, 0\n0, 0, 0, 0, 0, 0, 0, 0\n"
        "128, 0, 0, 0, 0, 0, 0, 0\n");
}
