// The command table: each row's command fetches its input from the program's surroundings (here
// stand-ins), and --help lists every row.
#include "cli/commandtable.h"
#include "cli/helptext.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace maskcli;

namespace {

// What the commands asked of the stand-in Qt module.
picture::PictureRequest lastPictureRequest;
// Counts calls to readNoStoredMasks over the whole test program, so a test compares against the
// count read before its own call rather than against zero.
int storedReads = 0;

// Every picture is 8 x 8, black but for its top left pixel.
void readEightByEight(const picture::PictureRequest &request, picture::FrameSink &sink,
                      std::string &)
{
    // Each call overwrites the request, so after a run over several files it holds the last file's
    // request.
    lastPictureRequest = request;
    std::vector<quillet::Rgba> pixels(64, quillet::Rgba{0, 0, 0, 255});
    // Index 0 is the top left pixel, so on a matrix the first row comes out as 0x80 and the other
    // seven rows as 0x00, as the expected outputs below show.
    pixels[0] = quillet::Rgba{255, 255, 255, 255};
    // A frame is only delivered when the sink accepts the 8 x 8 size.
    if (sink.size(8, 8))
        sink.frame(8, 8, pixels, quillet::kDefaultFrameDelayMs);
}

void readNoStoredMasks(StoredMasks &stored)
{
    ++storedReads;
    // NoFile with this path makes the Stored command reject with a message that names the path.
    stored.status = StoredMasks::Status::NoFile;
    stored.path = "/nowhere/Quillet.preferences";
}

class StandIns : public Surroundings {
public:
    std::optional<std::string> input; // nothing: standard input fails
    bool moduleLoads = true;
    int inputReads = 0;

    // Every call counts as a read, even a failing one; with no input the error text set here is
    // what the command reports after "cannot read standard input: ".
    std::optional<std::string> standardInput(std::string &error) override
    {
        ++inputReads;
        if (!input)
            error = "Input/output error";
        return input;
    }
    std::optional<QtModuleFunctions> qtModule(std::string &error) override
    {
        // With moduleLoads false, this error text becomes the rejection message of both commands
        // that need the module.
        if (!moduleLoads) {
            error = "cannot load the Qt module: gone";
            return std::nullopt;
        }
        return QtModuleFunctions{readEightByEight, readNoStoredMasks};
    }
    quillet::ArtStyle artStyle() override { return quillet::ArtStyle::Ascii; }
};

// Image takes its operand as its single file, so "-" becomes the file list {"-"}; every other
// command keeps it as the operand.
Invocation invocation(Command command, Display display, std::optional<std::string> operand)
{
    Invocation result;
    result.command = command;
    result.display = display;
    if (command == Command::Image && operand)
        result.files = {*operand};
    else
        result.operand = std::move(operand);
    return result;
}

Outcome run(const Invocation &what, StandIns &surroundings)
{
    const CommandRow *row = commandRow(what.command);
    // A missing row records a failure that does not stop the test and yields a default Outcome, so
    // the remaining checks still run.
    if (!row) {
        ADD_FAILURE() << "no row for the command";
        return {};
    }
    return row->run(what, surroundings);
}

} // namespace

TEST(CommandTable, AMaskComesFromTheOperandOrElseFromStandardInput)
{
    StandIns surroundings;
    surroundings.input = "0x3F\n";
    const struct {
        std::optional<std::string> operand;
        int inputReads;
    } cases[] = {{"0x3F", 0}, {std::nullopt, 1}, {"-", 1}};
    for (const auto &c : cases) {
        surroundings.inputReads = 0;
        const Outcome outcome =
            run(invocation(Command::Convert, Display::Seg7, c.operand), surroundings);
        EXPECT_EQ(outcome.out, "0x3F\n") << c.operand.value_or("(none)");
        EXPECT_EQ(outcome.status, kDone);
        EXPECT_EQ(surroundings.inputReads, c.inputReads) << c.operand.value_or("(none)");
    }
    const Outcome shown = run(invocation(Command::Show, Display::Matrix, std::nullopt),
                              surroundings); // one value, not eight: rejected as the editor does
    EXPECT_EQ(shown.status, kRejected);
}

TEST(CommandTable, AnUnreadableStandardInputFailsWithItsReason)
{
    StandIns surroundings; // no input
    // The failure text and status are the same for all three commands, including Image, whose "-"
    // file is read from standard input.
    for (const Command command : {Command::Convert, Command::Show, Command::Image}) {
        const Outcome outcome = run(invocation(command, Display::Seg7, "-"), surroundings);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, "quillet-mask: cannot read standard input: Input/output error\n");
        EXPECT_EQ(outcome.status, kRejected);
    }
}

TEST(CommandTable, PicturesAndStoredMasksGoThroughTheQtModule)
{
    StandIns surroundings;
    surroundings.input = "picture bytes";
    const Outcome fromFile =
        run(invocation(Command::Image, Display::Matrix, "a.png"), surroundings);
    EXPECT_EQ(lastPictureRequest.file, "a.png");
    EXPECT_FALSE(lastPictureRequest.bytes);
    EXPECT_EQ(fromFile.out, "0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00\n");

    // For the file "-", the request keeps "-" as its file and carries standard input's content as
    // its bytes.
    run(invocation(Command::Image, Display::Matrix, "-"), surroundings);
    EXPECT_EQ(lastPictureRequest.file, "-");
    EXPECT_EQ(lastPictureRequest.bytes, "picture bytes");

    // Several files are frames, in the order given.
    Invocation frames = invocation(Command::Image, Display::Matrix, "a.png");
    frames.files = {"a.png", "b.png"};
    // Each file's rows print as one line, and the frames are separated by an empty line.
    EXPECT_EQ(run(frames, surroundings).out, "0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00\n\n"
                                             "0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00\n");
    EXPECT_EQ(lastPictureRequest.file, "b.png");

    const int readsBefore = storedReads;
    const Outcome stored = run(invocation(Command::Stored, Display::Matrix, {}), surroundings);
    EXPECT_EQ(storedReads, readsBefore + 1);
    EXPECT_EQ(stored.err, "quillet-mask: no preferences file at /nowhere/Quillet.preferences\n");
    EXPECT_EQ(stored.status, kRejected);

    // With the module unavailable, both commands that depend on it fail before reading anything,
    // with the module's own error text.
    surroundings.moduleLoads = false;
    for (const Command command : {Command::Image, Command::Stored}) {
        const Outcome failed = run(invocation(command, Display::Matrix, "a.png"), surroundings);
        EXPECT_EQ(failed.err, "quillet-mask: cannot load the Qt module: gone\n");
        EXPECT_EQ(failed.status, kRejected);
    }
}

TEST(CommandTable, EveryRowIsOneCommandThatHelpListsWithAnExample)
{
    const std::string help = helpText();
    std::set<std::string_view> names;
    for (const CommandRow &row : commandTable()) {
        // Names must be unique, so that commandNamed can find each row by its name.
        EXPECT_TRUE(names.insert(row.name).second) << row.name << " twice";
        EXPECT_EQ(commandNamed(row.name), &row);
        EXPECT_EQ(commandRow(row.command), &row);
        // A row's required operand count never exceeds its allowed count.
        EXPECT_LE(row.required, row.allowed) << row.name;
        std::string usage = "\n  " + std::string(row.name);
        if (!row.operands.empty())
            usage += " " + std::string(row.operands);
        // The usage line is a newline, two spaces, the name and any operands, followed by two
        // spaces before its description.
        EXPECT_NE(help.find(usage + "  "), std::string::npos) << row.name;
        EXPECT_NE(help.find("    $ quillet-mask " + std::string(row.name) + " "), std::string::npos)
            << row.name << " has no example";
    }
    // Help is reached without being a table row, so looking up its name finds nothing.
    EXPECT_EQ(commandNamed("help"), nullptr);
    // Help and version stand alone, outside the table: asking for their row finds none.
    EXPECT_EQ(commandRow(Command::Help), nullptr);
    EXPECT_EQ(commandRow(Command::Version), nullptr);
}
