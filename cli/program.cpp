// Reads what a command needs (an operand, standard input, the Qt module), runs it and writes its
// outcome; a failed write to standard output is an error too, since a script would lose the masks.
#include "cli/program.h"

#include "cli/commands.h"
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

// The MASK operand, or standard input when it is absent or "-".
std::optional<std::string> maskText(const Invocation &invocation, Outcome &failure)
{
    if (invocation.operand && *invocation.operand != "-")
        return invocation.operand;
    std::string error;
    auto text = readStandardInput(error);
    if (!text)
        failure = {"", message("cannot read standard input: " + error), kRejected};
    return text;
}

Outcome withQtModule(const Invocation &invocation)
{
    std::string error;
    const auto module = loadQtModule(error);
    if (!module)
        return {"", message(error), kRejected};
    if (invocation.command == Command::Stored) {
        StoredMasks stored;
        module->readStoredMasks(stored);
        return storedMaskLines(invocation, stored);
    }
    PictureRequest request{invocation.operand.value_or("-"), std::nullopt};
    if (request.file == "-") {
        request.bytes = readStandardInput(error);
        if (!request.bytes)
            return {"", message("cannot read standard input: " + error), kRejected};
    }
    Picture picture;
    module->readPicture(request, picture);
    return pictureMasks(invocation, picture);
}

Outcome run(const Invocation &invocation)
{
    switch (invocation.command) {
    case Command::Help:
        return helpOutcome();
    case Command::Version:
        return versionOutcome();
    case Command::Text:
        return spellText(invocation, *invocation.operand);
    case Command::Image:
    case Command::Stored:
        return withQtModule(invocation);
    case Command::Convert:
    case Command::Show:
        break;
    }
    Outcome failure;
    const auto mask = maskText(invocation, failure);
    if (!mask)
        return failure;
    return invocation.command == Command::Convert
               ? convertMask(invocation, *mask)
               : showMask(invocation, *mask, artStyleForUserLocale());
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
