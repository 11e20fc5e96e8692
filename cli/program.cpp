// Runs the command the line asks for, with what it needs from the program's surroundings, and
// writes its outcome; a failed write to standard output is an error too, since a script would
// lose the masks.
#include "cli/program.h"

#include "cli/commands.h"
#include "cli/commandtable.h"
#include "cli/qtmoduleloader.h"
#include "cli/terminal.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace maskcli {

namespace {

// The real standard input, the Qt module beside the program and the user's terminal.
class ProgramSurroundings : public Surroundings {
public:
    std::optional<std::string> standardInput(std::string &error) override
    {
        return readStandardInput(error);
    }
    std::optional<QtModuleFunctions> qtModule(std::string &error) override
    {
        return loadQtModule(error);
    }
    quillet::ArtStyle artStyle() override { return artStyleForUserLocale(); }
};

// Help and version are the options that stand alone; every other command is a row of the table.
Outcome run(const Invocation &invocation)
{
    const CommandRow *row = commandRow(invocation.command);
    if (!row)
        return invocation.command == Command::Version ? versionOutcome() : helpOutcome();
    ProgramSurroundings surroundings;
    return row->run(invocation, surroundings);
}

// Writes the whole outcome; a standard output that takes less (a full disk, a closed file)
// turns the status into a failure with its reason.
int write(Outcome outcome)
{
    if (!outcome.out.empty() &&
        (std::fwrite(outcome.out.data(), 1, outcome.out.size(), stdout) != outcome.out.size() ||
         std::fflush(stdout) != 0)) {
        outcome.err += message(std::string("cannot write the output: ") + std::strerror(errno));
        outcome.status = kRejected;
    }
    if (!outcome.err.empty())
        std::fwrite(outcome.err.data(), 1, outcome.err.size(), stderr);
    return outcome.status;
}

} // namespace

int runProgram(int argc, char **argv)
{
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    const auto parsed = parseCommandLine(arguments);
    if (const auto *error = std::get_if<UsageError>(&parsed))
        return write(usageOutcome(*error));
    return write(run(std::get<Invocation>(parsed)));
}

} // namespace maskcli
