// quillet-mask's commands as one table: a new command is a row here and a function.
#pragma once

#include "cli/commandline.h"
#include "cli/commands.h"
#include "cli/qtmodule.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace maskcli {

// What a command may need from the program around it; the program gives the real ones, tests
// give stand-ins.
class Surroundings {
public:
    virtual ~Surroundings() = default;
    // All of standard input, or nothing with `error` set.
    virtual std::optional<std::string> standardInput(std::string &error) = 0;
    // The Qt module's functions, loaded on first use; nothing with `error` set.
    virtual std::optional<QtModuleFunctions> qtModule(std::string &error) = 0;
    // How `show` draws for the user's terminal.
    virtual quillet::ArtStyle artStyle() = 0;
};

inline constexpr std::size_t kAnyNumber = static_cast<std::size_t>(-1);

using CommandFunction = Outcome (*)(const Invocation &invocation, Surroundings &surroundings);

struct CommandRow {
    Command command;
    std::string_view name;
    std::string_view operands; // as --help writes them, optional ones in brackets
    std::size_t required;      // how many operands the command needs,
    std::size_t allowed;       // and how many it takes (kAnyNumber: no limit)
    bool displayFirst;         // whether the first operand names the display
    std::string_view lacking;  // what a missing operand after the display is, for the message
    CommandFunction run;
    std::string_view help; // what --help says of it, then its example
};

// Every command, in the order --help lists them.
std::span<const CommandRow> commandTable();

const CommandRow *commandNamed(std::string_view name);
// The row of a command; nothing for help and version, which the table does not hold.
const CommandRow *commandRow(Command command);

} // namespace maskcli
