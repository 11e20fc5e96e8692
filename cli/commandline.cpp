// The command line is parsed here rather than by getopt_long so that the same code can be tested
// in tables, and so that every message carries the program's own prefix.
#include "cli/commandline.h"

#include "cli/commandtable.h"
#include "cli/wiringoptions.h"
#include "core/namedwiring.h"

#include <algorithm>
#include <array>
#include <vector>

namespace maskcli {

namespace {

enum class Option {
    Format,
    Wiring,
    Segments,
    ActiveLow,
    Reverse,
    Columns,
    FromEnd,
    CName,
    Emit,
    Name,
    Progmem,
    Invert,
    Scale,
    Chain,
    Lenient,
    Help,
    Version
};

struct LongOption {
    std::string_view name;
    Option option;
    bool takesValue;
};

constexpr std::array kLongOptions{
    LongOption{"format", Option::Format, true},
    LongOption{"wiring", Option::Wiring, true},
    LongOption{"segments", Option::Segments, true},
    LongOption{"active-low", Option::ActiveLow, false},
    LongOption{"reverse", Option::Reverse, false},
    LongOption{"columns", Option::Columns, false},
    LongOption{"from-end", Option::FromEnd, false},
    LongOption{"c", Option::CName, true},
    LongOption{"emit", Option::Emit, true},
    LongOption{"name", Option::Name, true},
    LongOption{"progmem", Option::Progmem, false},
    LongOption{"invert", Option::Invert, false},
    LongOption{"scale", Option::Scale, false},
    LongOption{"chain", Option::Chain, true},
    LongOption{"lenient", Option::Lenient, false},
    LongOption{"help", Option::Help, false},
    LongOption{"version", Option::Version, false},
};

std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; });
    return out;
}

// Built up in place: GCC 12 at -O3 warns falsely (-Wrestrict) about "'" + std::string(...).
std::string quoted(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    out += text;
    out += '\'';
    return out;
}

// What the options asked for, before the operands say which command they belong to.
struct Options {
    std::optional<std::string> format;
    WiringOptions wiring;
    bool invert = false, scale = false, lenient = false;
    std::optional<std::string> chain;
    bool help = false, version = false;
    std::optional<std::string> cName, emit, name;
    bool progmem = false;
};

void apply(Option option, std::optional<std::string_view> value, Options &options)
{
    switch (option) {
    case Option::Format:
        options.format = std::string(*value);
        break;
    case Option::Wiring:
        options.wiring.name = std::string(*value);
        break;
    case Option::Segments:
        options.wiring.segments = std::string(*value);
        break;
    case Option::ActiveLow:
        options.wiring.activeLow = true;
        break;
    case Option::Reverse:
        options.wiring.reverse = true;
        break;
    case Option::Columns:
        options.wiring.columns = true;
        break;
    case Option::FromEnd:
        options.wiring.fromEnd = true;
        break;
    case Option::CName:
        options.cName = std::string(*value);
        break;
    case Option::Emit:
        options.emit = std::string(*value);
        break;
    case Option::Name:
        options.name = std::string(*value);
        break;
    case Option::Progmem:
        options.progmem = true;
        break;
    case Option::Invert:
        options.invert = true;
        break;
    case Option::Scale:
        options.scale = true;
        break;
    case Option::Chain:
        options.chain = std::string(*value);
        break;
    case Option::Lenient:
        options.lenient = true;
        break;
    case Option::Help:
        options.help = true;
        break;
    case Option::Version:
        options.version = true;
        break;
    }
}

const LongOption *findLongOption(std::string_view name, std::optional<UsageError> &error)
{
    const LongOption *match = nullptr;
    int prefixMatches = 0;
    for (const LongOption &candidate : kLongOptions) {
        if (candidate.name == name)
            return &candidate;
        if (candidate.name.starts_with(name)) {
            match = &candidate;
            ++prefixMatches;
        }
    }
    if (prefixMatches == 1)
        return match;
    error = UsageError{prefixMatches == 0
                           ? "unrecognized option " + quoted("--" + std::string(name))
                           : "option " + quoted("--" + std::string(name)) + " is ambiguous"};
    return nullptr;
}

std::optional<Display> displayNamed(std::string_view name)
{
    const std::string lower = lowerAscii(name);
    if (lower == "seg7" || lower == "d1")
        return Display::Seg7;
    if (lower == "seg14" || lower == "d2")
        return Display::Seg14;
    if (lower == "matrix" || lower == "mt")
        return Display::Matrix;
    return std::nullopt;
}

std::optional<quillet::ChainStart> chainNamed(std::string_view name)
{
    const std::string lower = lowerAscii(name);
    if (lower == "left-first")
        return quillet::ChainStart::Left;
    if (lower == "right-first")
        return quillet::ChainStart::Right;
    return std::nullopt;
}

std::optional<quillet::OutputFormat> formatNamed(std::string_view name)
{
    const std::string lower = lowerAscii(name);
    for (const auto format :
         {quillet::OutputFormat::Bin, quillet::OutputFormat::Hex, quillet::OutputFormat::Dec})
        if (lower == outputFormatName(format))
            return format;
    return std::nullopt;
}

// "convert, show, text, image or stored"
std::string commandNames()
{
    std::string names;
    const auto table = commandTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (i > 0)
            names += i + 1 == table.size() ? " or " : ", ";
        names += table[i].name;
    }
    return names;
}

std::string missingOperand(const CommandRow &row, std::size_t given)
{
    if (row.displayFirst && given == 0)
        return std::string(row.name) + " needs a DISPLAY (seg7, seg14 or matrix)";
    return std::string(row.name) + " needs " + std::string(row.lacking);
}

// Which options each command takes; the wiring options (wiringoptions.cpp) fit every command
// but help and version, on the displays they are for.
std::optional<UsageError> checkApplies(const Invocation &invocation, const Options &options)
{
    const Command command = invocation.command;
    if (command == Command::Show) {
        for (const auto &[given, option] :
             {std::pair{options.format.has_value(), "--format"}, {options.cName.has_value(), "--c"},
              {options.emit.has_value(), "--emit"}, {options.name.has_value(), "--name"},
              {options.progmem, "--progmem"}})
            if (given)
                return UsageError{std::string(option) + " does not apply to show: it draws the mask"};
    }
    if (options.invert && command != Command::Image)
        return UsageError{"--invert applies to image only"};
    if (options.scale && command != Command::Image)
        return UsageError{"--scale applies to image only"};
    if (options.chain && command != Command::Image)
        return UsageError{"--chain applies to image only"};
    if (options.chain && options.scale)
        return UsageError{"--chain and --scale do not go together: --scale makes one module"};
    if (options.lenient && command != Command::Convert && command != Command::Show)
        return UsageError{"--lenient applies to convert and show only"};
    return std::nullopt;
}

// --emit, --name, --progmem and their short form --c.
std::optional<UsageError> applySourceOptions(const Options &options, Invocation &invocation)
{
    if (options.cName && (options.emit || options.name))
        return UsageError{"--c NAME is short for --emit c --name NAME: give one or the other"};
    if (options.emit) {
        invocation.language = quillet::languageNamed(*options.emit);
        if (!invocation.language)
            return UsageError{"unknown language " + quoted(*options.emit) +
                              " (c, python, rust or json)"};
    } else if (options.cName) {
        invocation.language = quillet::Language::C;
    } else if (options.name) {
        return UsageError{"--name names the array that --emit writes: give --emit too"};
    }
    if (options.progmem && invocation.language != quillet::Language::C)
        return UsageError{"--progmem applies to C only (--emit c or --c)"};
    const std::optional<std::string> &name = options.cName ? options.cName : options.name;
    if (name && !quillet::isSourceIdentifier(*name))
        return UsageError{"--" + std::string(options.cName ? "c" : "name") +
                          " needs a name that C, C++, Python and Rust all take (letters, digits "
                          "and _, no keyword), not " +
                          quoted(*name)};
    invocation.name = name.value_or("");
    invocation.progmem = options.progmem;
    return std::nullopt;
}

// The wiring's name and the options the values follow, each as one word, for the comment
// before source code and for JSON: what someone reading the output needs to make it again.
quillet::MaskOrigin originOf(const Options &options, const Invocation &invocation)
{
    quillet::MaskOrigin origin;
    if (const quillet::NamedWiring *named =
            options.wiring.name ? quillet::namedWiring(*options.wiring.name) : nullptr)
        origin.wiring = named->name;
    else
        origin.wiring = options.wiring.segments ? "custom" : "editor";
    origin.options.push_back("--format=" + std::string(outputFormatName(invocation.format)));
    if (options.wiring.segments)
        origin.options.push_back("--segments=" + *options.wiring.segments);
    const std::pair<bool, const char *> switches[] = {
        {options.wiring.columns, "--columns"},   {options.wiring.fromEnd, "--from-end"},
        {options.wiring.reverse, "--reverse"},   {options.wiring.activeLow, "--active-low"},
        {options.invert, "--invert"},            {options.scale, "--scale"},
        {invocation.chain == quillet::ChainStart::Right, "--chain=right-first"},
        {options.lenient, "--lenient"},
    };
    for (const auto &[given, word] : switches)
        if (given)
            origin.options.push_back(word);
    return origin;
}

} // namespace

std::variant<Invocation, UsageError> parseCommandLine(std::span<const std::string_view> arguments)
{
    Options options;
    std::vector<std::string_view> operands;
    std::optional<UsageError> error;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--") {
            operands.insert(operands.end(), arguments.begin() + i + 1, arguments.end());
            break;
        }
        if (argument.starts_with("--")) {
            const std::string_view body = argument.substr(2);
            const std::size_t equals = body.find('=');
            const LongOption *option = findLongOption(body.substr(0, equals), error);
            if (!option)
                return *error;
            const std::string shown = quoted("--" + std::string(option->name));
            std::optional<std::string_view> value;
            if (equals != std::string_view::npos) {
                if (!option->takesValue)
                    return UsageError{"option " + shown + " takes no value"};
                value = body.substr(equals + 1);
            } else if (option->takesValue) {
                if (i + 1 == arguments.size())
                    return UsageError{"option " + shown + " needs a value"};
                value = arguments[++i];
            }
            apply(option->option, value, options);
            continue;
        }
        if (argument.size() > 1 && argument.front() == '-') {
            // A cluster of short options: -h, or -f with its value attached or following.
            for (std::size_t k = 1; k < argument.size(); ++k) {
                const char letter = argument[k];
                if (letter == 'h') {
                    options.help = true;
                } else if (letter == 'f') {
                    std::string_view value = argument.substr(k + 1);
                    if (value.empty()) {
                        if (i + 1 == arguments.size())
                            return UsageError{"option '-f' needs a value"};
                        value = arguments[++i];
                    }
                    options.format = std::string(value);
                    break;
                } else {
                    return UsageError{"unrecognized option '-" + std::string(1, letter) +
                                      "' (a negative MASK or TEXT goes after '--')"};
                }
            }
            continue;
        }
        operands.push_back(argument);
    }

    Invocation invocation;
    if (options.help)
        return invocation; // Command::Help
    if (options.version) {
        invocation.command = Command::Version;
        return invocation;
    }
    if (operands.empty())
        return UsageError{"missing command (" + commandNames() + ")"};
    const CommandRow *row = commandNamed(operands.front());
    if (!row)
        return UsageError{"unknown command " + quoted(operands.front()) + " (" + commandNames() +
                          ")"};
    invocation.command = row->command;
    const std::span<const std::string_view> rest(operands.begin() + 1, operands.end());
    if (rest.size() < row->required)
        return UsageError{missingOperand(*row, rest.size())};
    if (rest.size() > row->allowed)
        return UsageError{"unexpected operand " + quoted(rest[row->allowed])};

    std::size_t next = 0;
    if (row->displayFirst) {
        const auto display = displayNamed(rest[next]);
        if (!display)
            return UsageError{"unknown display " + quoted(rest[next]) +
                              " (seg7, seg14 or matrix; d1, d2 or mt)"};
        if (row->command == Command::Text && *display == Display::Matrix)
            return UsageError{"text spells on seg7 or seg14, not on the matrix"};
        invocation.display = *display;
        ++next;
    }
    if (row->command == Command::Image)
        invocation.files.assign(rest.begin(), rest.end());
    else if (next < rest.size())
        invocation.operand = std::string(rest[next]);

    if (options.format) {
        const auto format = formatNamed(*options.format);
        if (!format)
            return UsageError{"unknown format " + quoted(*options.format) + " (bin, hex or dec)"};
        invocation.format = *format;
    }
    if (auto notApplicable = checkApplies(invocation, options))
        return *notApplicable;
    if (auto source = applySourceOptions(options, invocation))
        return *source;
    auto wiring = wiringFromOptions(options.wiring, invocation.command, invocation.display);
    if (const auto *error = std::get_if<UsageError>(&wiring))
        return *error;
    invocation.wiring = std::get<quillet::Wiring>(wiring);
    invocation.invert = options.invert;
    invocation.scale = options.scale;
    invocation.lenient = options.lenient;
    if (options.chain) {
        const auto chain = chainNamed(*options.chain);
        if (!chain)
            return UsageError{"unknown chain order " + quoted(*options.chain) +
                              " (left-first or right-first)"};
        invocation.chain = *chain;
    }
    invocation.origin = originOf(options, invocation);
    return invocation;
}

} // namespace maskcli
