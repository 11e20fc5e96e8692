// The command line is parsed here rather than by getopt_long so that the same code can be tested
// in tables, and so that every message carries the program's own prefix.
#include "cli/commandline.h"

#include "cli/commandtable.h"

#include <algorithm>
#include <array>
#include <vector>

namespace maskcli {

namespace {

enum class Option {
    Format,
    ActiveLow,
    Reverse,
    Columns,
    CName,
    Invert,
    Scale,
    Chain,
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
    LongOption{"active-low", Option::ActiveLow, false},
    LongOption{"reverse", Option::Reverse, false},
    LongOption{"columns", Option::Columns, false},
    LongOption{"c", Option::CName, true},
    LongOption{"invert", Option::Invert, false},
    LongOption{"scale", Option::Scale, false},
    LongOption{"chain", Option::Chain, true},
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
    bool activeLow = false, reverse = false, columns = false, invert = false, scale = false;
    std::optional<std::string> chain;
    bool help = false, version = false;
    std::optional<std::string> cName;
};

void apply(Option option, std::optional<std::string_view> value, Options &options)
{
    switch (option) {
    case Option::Format:
        options.format = std::string(*value);
        break;
    case Option::ActiveLow:
        options.activeLow = true;
        break;
    case Option::Reverse:
        options.reverse = true;
        break;
    case Option::Columns:
        options.columns = true;
        break;
    case Option::CName:
        options.cName = std::string(*value);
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
    if (lower == "bin")
        return quillet::OutputFormat::Bin;
    if (lower == "hex")
        return quillet::OutputFormat::Hex;
    if (lower == "dec")
        return quillet::OutputFormat::Dec;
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

// Which options each command takes; the wiring options fit every command but help and version.
std::optional<UsageError> checkApplies(const Invocation &invocation, const Options &options)
{
    const Command command = invocation.command;
    if (options.format && command == Command::Show)
        return UsageError{"--format does not apply to show: it draws the mask"};
    if (options.cName && command == Command::Show)
        return UsageError{"--c does not apply to show: it draws the mask"};
    if (options.invert && command != Command::Image)
        return UsageError{"--invert applies to image only"};
    if (options.scale && command != Command::Image)
        return UsageError{"--scale applies to image only"};
    if (options.chain && command != Command::Image)
        return UsageError{"--chain applies to image only"};
    if (options.chain && options.scale)
        return UsageError{"--chain and --scale do not go together: --scale makes one module"};
    const bool hasMatrix = command == Command::Image || command == Command::Stored ||
                           invocation.display == Display::Matrix;
    if (options.columns && !hasMatrix)
        return UsageError{"--columns applies to the matrix only"};
    return std::nullopt;
}

} // namespace

bool isCIdentifier(std::string_view name)
{
    static constexpr auto kKeywords = std::to_array<std::string_view>({"alignas",
                                                                       "alignof",
                                                                       "asm",
                                                                       "auto",
                                                                       "bool",
                                                                       "break",
                                                                       "case",
                                                                       "char",
                                                                       "const",
                                                                       "constexpr",
                                                                       "continue",
                                                                       "default",
                                                                       "do",
                                                                       "double",
                                                                       "else",
                                                                       "enum",
                                                                       "extern",
                                                                       "false",
                                                                       "float",
                                                                       "for",
                                                                       "goto",
                                                                       "if",
                                                                       "inline",
                                                                       "int",
                                                                       "long",
                                                                       "nullptr",
                                                                       "register",
                                                                       "restrict",
                                                                       "return",
                                                                       "short",
                                                                       "signed",
                                                                       "sizeof",
                                                                       "static",
                                                                       "static_assert",
                                                                       "struct",
                                                                       "switch",
                                                                       "thread_local",
                                                                       "true",
                                                                       "typedef",
                                                                       "typeof",
                                                                       "typeof_unqual",
                                                                       "union",
                                                                       "unsigned",
                                                                       "void",
                                                                       "volatile",
                                                                       "while",
                                                                       "_Alignas",
                                                                       "_Alignof",
                                                                       "_Atomic",
                                                                       "_BitInt",
                                                                       "_Bool",
                                                                       "_Complex",
                                                                       "_Decimal128",
                                                                       "_Decimal32",
                                                                       "_Decimal64",
                                                                       "_Generic",
                                                                       "_Imaginary",
                                                                       "_Noreturn",
                                                                       "_Static_assert",
                                                                       "_Thread_local"});
    const auto isLetter = [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_';
    };
    const auto isDigit = [](char ch) { return ch >= '0' && ch <= '9'; };
    if (name.empty() || !isLetter(name.front()))
        return false;
    if (!std::all_of(name.begin(), name.end(),
                     [&](char ch) { return isLetter(ch) || isDigit(ch); }))
        return false;
    return std::find(kKeywords.begin(), kKeywords.end(), name) == kKeywords.end();
}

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
    if (options.cName && !isCIdentifier(*options.cName))
        return UsageError{"--c needs a C identifier, not " + quoted(*options.cName)};
    if (auto notApplicable = checkApplies(invocation, options))
        return *notApplicable;
    invocation.wiring = {
        .activeLow = options.activeLow, .reverse = options.reverse, .columns = options.columns};
    invocation.cName = options.cName;
    invocation.invert = options.invert;
    invocation.scale = options.scale;
    if (options.chain) {
        const auto chain = chainNamed(*options.chain);
        if (!chain)
            return UsageError{"unknown chain order " + quoted(*options.chain) +
                              " (left-first or right-first)"};
        invocation.chain = *chain;
    }
    return invocation;
}

} // namespace maskcli
