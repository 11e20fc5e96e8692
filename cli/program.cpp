// Runs the command the line asks for, with what it needs from the program's surroundings, and
// writes its outcome; a failed write to standard output is an error too, since a script would
// lose the masks.
#include "cli/program.h"

#include "cli/commands.h"
#include "cli/commandtable.h"
#include "cli/outputfile.h"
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
    std::optional<FontModuleFunctions> fontModule(std::string &error) override
    {
        return loadFontModule(error);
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

// With -o, the output goes to its file, and with --depfile the rule of what it was made from to
// its own; only a command that succeeded replaces them.
void writeFiles(const Invocation &invocation, Outcome &outcome)
{
    if (!invocation.output || outcome.status != kDone)
        return;
    std::string problem;
    if (auto failed = replaceFile(*invocation.output, outcome.out)) {
        problem = *failed;
    } else if (invocation.depfile) {
        // The program itself first: a new quillet-mask may write otherwise, and a rule without
        // a prerequisite reads to ninja as no rule at all, which it rebuilds every time.
        std::vector<std::string> read;
        if (const auto program = programFile())
            read.push_back(*program);
        read.insert(read.end(), outcome.read.begin(), outcome.read.end());
        std::string error;
        const auto folder = workingFolder(error);
        if (!folder)
            problem = "cannot write " + *invocation.depfile + ": " + error;
        else if (auto failedRule = replaceFile(*invocation.depfile,
                                               depfileText(*invocation.output, read, *folder)))
            problem = *failedRule;
    }
    outcome.out.clear();
    if (!problem.empty()) {
        outcome.err += message(problem);
        outcome.status = kRejected;
    }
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
    const Invocation &invocation = std::get<Invocation>(parsed);
    Outcome outcome = run(invocation);
    writeFiles(invocation, outcome);
    return write(std::move(outcome));
}

} // namespace maskcli
