// quillet-mask's options as one table, as its commands are: a new option is a row here and the
// function that stores or checks its value.
#pragma once

#include "cli/commandline.h"
#include "cli/wiringoptions.h"

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace maskcli {

// The commands an option applies to: a few named ones, or every command but a few, which then
// say why they refuse it.
class Applies {
public:
    // Every command.
    constexpr Applies() = default;
    static constexpr Applies onlyTo(std::initializer_list<Command> commands)
    {
        return {bitsOf(commands), false, {}};
    }
    static constexpr Applies allBut(std::initializer_list<Command> commands, std::string_view why)
    {
        return {bitsOf(commands), true, why};
    }

    constexpr bool to(Command command) const { return bool(commands & bitOf(command)) != except; }
    // "--invert applies to image only", "--format does not apply to show: it draws the mask".
    std::string refusal(std::string_view option) const;

private:
    constexpr Applies(unsigned commands, bool except, std::string_view why)
        : commands(commands), except(except), why(why)
    {}
    static constexpr unsigned bitOf(Command command) { return 1u << unsigned(command); }
    static constexpr unsigned bitsOf(std::initializer_list<Command> commands)
    {
        unsigned bits = 0;
        for (const Command command : commands)
            bits |= bitOf(command);
        return bits;
    }

    unsigned commands = 0;
    bool except = true;
    std::string_view why;
};

struct OptionRow;

// What the options ask for. Their functions fill it in once the command and its operands are
// read, so that a value can be checked against them; what needs several options together is
// settled after every option has had its turn (commandline.cpp).
struct OptionRequest {
    Invocation invocation;
    WiringOptions wiring;                         // resolved on the display once all are in
    std::optional<std::string> cName, emit, name; // --c, --emit, --name: one language and name
    std::vector<std::string_view> given;          // the long names of the options on the line

    bool gave(std::string_view option) const;

    // Lists the option in the record of how the values were made, as "--NAME" or "--NAME=VALUE";
    // its row says where among the others.
    void record(const OptionRow &row);
    void record(const OptionRow &row, std::string_view value);
    // The words recorded, in their rows' order.
    std::vector<std::string> recorded() const;

private:
    std::vector<std::pair<int, std::string>> records;
};

// Stores the option's value (empty for a switch) in the request, or says why the value is wrong.
using OptionFunction = std::optional<UsageError> (*)(const OptionRow &row, std::string_view value,
                                                     OptionRequest &request);

struct OptionRow {
    std::string_view name;     // the long option, without "--"
    char letter;               // the short option, or 0 for none
    std::string_view argument; // what --help calls its value ("FORMAT"); empty: a switch
    Applies applies;           // the commands that take it; others refuse it as a usage error
    std::string_view help;     // what --help says of it, line by line, then its example ("$ ...")
    OptionFunction apply;
    // Where the comment before source code lists it among the options that shaped the values,
    // which it lists in the order they act on them; 0 for an option it does not list.
    int recordOrder = 0;
    // --help and --version: given, the option is the whole request and the rest is not read.
    bool alone = false;

    bool takesValue() const { return !argument.empty(); }
};

// Every option, in the order --help lists them.
std::span<const OptionRow> optionTable();

} // namespace maskcli
