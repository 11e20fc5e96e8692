// The command line is parsed here rather than by getopt_long so that the same code can be tested
// in tables, and so that every message carries the program's own prefix. It is read in steps:
// the options and operands as given, the command and its operands, each option by its row of the
// option table, then the rules that concern several options together.
#include "cli/commandline.h"

#include "cli/commandtable.h"
#include "cli/optiontable.h"
#include "cli/optionvalues.h"
#include "cli/wiringoptions.h"
#include "core/namedwiring.h"
#include "core/wordlist.h"

#include <vector>

namespace maskcli {

namespace {

// The line as given: each option's last value by its row in the table (empty for a switch), and
// the operands in order.
struct GivenLine {
    std::vector<std::optional<std::string_view>> values{optionTable().size()};
    std::vector<std::string_view> operands;
};

std::size_t rowIndex(const OptionRow &row)
{
    return std::size_t(&row - optionTable().data());
}

// The option a long name names: the one of that name, or else the one option it begins.
std::variant<const OptionRow *, UsageError> longOptionNamed(std::string_view name)
{
    const OptionRow *match = nullptr;
    int prefixMatches = 0;
    for (const OptionRow &candidate : optionTable()) {
        if (candidate.name == name)
            return &candidate;
        if (candidate.name.starts_with(name)) {
            match = &candidate;
            ++prefixMatches;
        }
    }
    if (prefixMatches == 1)
        return match;
    const std::string shown = quoted("--" + std::string(name));
    return UsageError{prefixMatches == 0 ? "unrecognized option " + shown
                                         : "option " + shown + " is ambiguous"};
}

const OptionRow *optionWithLetter(char letter)
{
    for (const OptionRow &row : optionTable()) {
        if (row.letter != 0 && row.letter == letter)
            return &row;
    }
    return nullptr;
}

// "--name", "--name=value" or "--name value"; `next` moves past a value taken from the argument
// after it.
std::optional<UsageError> readLongOption(std::span<const std::string_view> arguments,
                                         std::size_t &next, GivenLine &line)
{
    const std::string_view body = arguments[next].substr(2);
    const std::size_t equals = body.find('=');
    const auto named = longOptionNamed(body.substr(0, equals));
    if (const auto *error = std::get_if<UsageError>(&named))
        return *error;
    const OptionRow &row = *std::get<const OptionRow *>(named);
    const std::string shown = quoted("--" + std::string(row.name));
    std::string_view value;
    if (equals != std::string_view::npos) {
        if (!row.takesValue())
            return UsageError{"option " + shown + " takes no value"};
        value = body.substr(equals + 1);
    } else if (row.takesValue()) {
        if (next + 1 == arguments.size())
            return UsageError{"option " + shown + " needs a value"};
        value = arguments[++next];
    }
    line.values[rowIndex(row)] = value;
    return std::nullopt;
}

// A cluster of short options: "-h", or a letter that takes a value with the value attached
// ("-fbin") or in the next argument ("-f bin"), after any switches ("-hf bin").
std::optional<UsageError> readShortOptions(std::span<const std::string_view> arguments,
                                           std::size_t &next, GivenLine &line)
{
    const std::string_view cluster = arguments[next];
    for (std::size_t k = 1; k < cluster.size(); ++k) {
        const OptionRow *row = optionWithLetter(cluster[k]);
        if (!row)
            return UsageError{"unrecognized option '-" + std::string(1, cluster[k]) +
                              "' (a negative MASK or TEXT goes after '--')"};
        if (!row->takesValue()) {
            line.values[rowIndex(*row)] = std::string_view();
            continue;
        }
        std::string_view value = cluster.substr(k + 1);
        if (value.empty()) {
            if (next + 1 == arguments.size())
                return UsageError{"option '-" + std::string(1, cluster[k]) + "' needs a value"};
            value = arguments[++next];
        }
        line.values[rowIndex(*row)] = value;
        break;
    }
    return std::nullopt;
}

// Options may stand anywhere among the operands until "--".
std::variant<GivenLine, UsageError> readLine(std::span<const std::string_view> arguments)
{
    GivenLine line;
    for (std::size_t next = 0; next < arguments.size(); ++next) {
        const std::string_view argument = arguments[next];
        std::optional<UsageError> error;
        if (argument == "--") {
            line.operands.insert(line.operands.end(), arguments.begin() + next + 1,
                                 arguments.end());
            break;
        }
        if (argument.starts_with("--"))
            error = readLongOption(arguments, next, line);
        else if (argument.size() > 1 && argument.front() == '-')
            error = readShortOptions(arguments, next, line);
        else
            line.operands.push_back(argument);
        if (error)
            return *error;
    }
    return line;
}

// "convert, show, text, image or stored"
std::string commandNames()
{
    std::vector<std::string_view> names;
    for (const CommandRow &row : commandTable())
        names.push_back(row.name);
    return quillet::listedWords(names, " or ");
}

std::string missingOperand(const CommandRow &row, std::size_t given)
{
    if (row.displayFirst && given == 0)
        return std::string(row.name) + " needs a DISPLAY (seg7, seg14 or matrix)";
    return std::string(row.name) + " needs " + std::string(row.lacking);
}

// The command, its DISPLAY and its MASK, TEXT or FILEs.
std::optional<UsageError> readOperands(std::span<const std::string_view> operands,
                                       Invocation &invocation)
{
    if (operands.empty())
        return UsageError{"missing command (" + commandNames() + ")"};
    const CommandRow *row = commandNamed(operands.front());
    if (!row)
        return UsageError{"unknown command " + quoted(operands.front()) + " (" + commandNames() +
                          ")"};
    invocation.command = row->command;
    const std::span<const std::string_view> rest = operands.subspan(1);
    if (rest.size() < row->required)
        return UsageError{missingOperand(*row, rest.size())};
    if (rest.size() > row->allowed)
        return UsageError{"unexpected operand " + quoted(rest[row->allowed])};

    std::size_t next = 0;
    if (row->displayFirst) {
        const auto display = quillet::displayNamed(rest[next]);
        if (!display)
            return UsageError{"unknown display " + quoted(rest[next]) +
                              " (seg7, seg14 or matrix; d1, d2 or mt)"};
        if (row->command == Command::Text && *display == Display::Matrix)
            return UsageError{
                "text spells on seg7 or seg14, not on the matrix (scroll draws text on it)"};
        invocation.display = *display;
        ++next;
    }
    if (row->command == Command::Image)
        invocation.files.assign(rest.begin(), rest.end());
    else if (next < rest.size())
        invocation.operand = std::string(rest[next]);
    return std::nullopt;
}

// Each option given: first whether the command takes it, then its value, in the table's order.
std::optional<UsageError> applyOptions(const GivenLine &line, OptionRequest &request)
{
    const auto table = optionTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!line.values[i])
            continue;
        request.given.push_back(table[i].name);
        if (!table[i].applies.to(request.invocation.command))
            return UsageError{table[i].applies.refusal(table[i].name)};
    }
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (!line.values[i])
            continue;
        if (auto error = table[i].apply(table[i], *line.values[i], request))
            return error;
    }
    return std::nullopt;
}

// --emit, --name, --progmem and their short form --c: one language and one name.
std::optional<UsageError> settleSourceCode(OptionRequest &request)
{
    Invocation &invocation = request.invocation;
    if (request.cName && (request.emit || request.name))
        return UsageError{"--c NAME is short for --emit c --name NAME: give one or the other"};
    if (request.cName)
        invocation.language = quillet::Language::C;
    else if (request.name && !request.emit)
        return UsageError{"--name names the array that --emit writes: give --emit too"};
    if (invocation.progmem && invocation.language != quillet::Language::C)
        return UsageError{"--progmem applies to C only (--emit c or --c)"};
    const std::optional<std::string> &name = request.cName ? request.cName : request.name;
    if (name) {
        const std::string wanted = "--" + std::string(request.cName ? "c" : "name") +
                                   " needs a name that C, C++, Python and Rust all take";
        if (const auto problem = quillet::sourceNameProblem(*name))
            return UsageError{wanted + ", not " + quoted(*name) + ", " + *problem};
        if (!quillet::isSourceIdentifier(*name))
            return UsageError{wanted + " (letters, digits and _, no keyword), not " +
                              quoted(*name)};
    } else if (invocation.language && invocation.command == Command::Image) {
        const std::string &file = invocation.files.front();
        const std::string derived = quillet::identifierFromFileName(file);
        if (const auto problem = quillet::sourceNameProblem(derived))
            return UsageError{"image names its array after its first FILE, and " + quoted(file) +
                              " gives " + quoted(derived) + ", " + *problem +
                              ": give it a name with --name"};
    }
    invocation.name = name.value_or("");
    return std::nullopt;
}

// --digits, --align and --digit-order: the board the text is spelled on.
std::optional<UsageError> settleBoard(const OptionRequest &request)
{
    const quillet::DigitBoard &board = request.invocation.board;
    if (request.gave("align") && !board.digits)
        return UsageError{"--align places the text among the --digits N of a board: give --digits "
                          "too"};
    if (board.digits && board.order && !board.order->reverse &&
        board.order->positions.size() != std::size_t(*board.digits))
        return UsageError{"--digit-order lists " + std::to_string(board.order->positions.size()) +
                          " positions, but --digits gives " + std::to_string(*board.digits)};
    return std::nullopt;
}

// The rules about several options together.
std::optional<UsageError> settle(OptionRequest &request)
{
    if (request.gave("chain") && request.gave("scale"))
        return UsageError{"--chain and --scale do not go together: --scale makes one module"};
    const Invocation &invocation = request.invocation;
    if (invocation.depfile && !invocation.output)
        return UsageError{"--depfile names the files that -o FILE is made from: give -o FILE too"};
    if (invocation.depfile && invocation.depfile == invocation.output)
        return UsageError{"--depfile and -o both name " + quoted(*invocation.output) +
                          ": the rule would replace the output"};
    if (auto error = settleBoard(request))
        return error;
    if (auto error = settleSourceCode(request))
        return error;
    auto wiring =
        wiringFromOptions(request.wiring, request.invocation.command, request.invocation.display);
    if (const auto *error = std::get_if<UsageError>(&wiring))
        return *error;
    request.invocation.wiring = std::get<quillet::Wiring>(wiring);
    // The named wiring also tells where a board has its colon.
    if (request.wiring.name)
        request.invocation.board.wiring = quillet::namedWiring(*request.wiring.name);
    return std::nullopt;
}

// The wiring's name, the format and the options the values went through, each as one word, for
// the comment before source code and for JSON: what someone reading the output needs to make it
// again.
quillet::MaskOrigin originOf(const OptionRequest &request)
{
    quillet::MaskOrigin origin;
    const std::optional<std::string> &wiring = request.wiring.name;
    if (const quillet::NamedWiring *named = wiring ? quillet::namedWiring(*wiring) : nullptr)
        origin.wiring = named->name;
    else
        origin.wiring = request.wiring.segments ? "custom" : "editor";
    origin.options.push_back("--format=" +
                             std::string(outputFormatName(request.invocation.format)));
    for (std::string &word : request.recorded())
        origin.options.push_back(std::move(word));
    return origin;
}

} // namespace

std::variant<Invocation, UsageError> parseCommandLine(std::span<const std::string_view> arguments)
{
    auto read = readLine(arguments);
    if (const auto *error = std::get_if<UsageError>(&read))
        return *error;
    const GivenLine &line = std::get<GivenLine>(read);

    OptionRequest request;
    const auto table = optionTable();
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].alone && line.values[i]) {
            table[i].apply(table[i], *line.values[i], request);
            return request.invocation;
        }
    }
    if (auto error = readOperands(line.operands, request.invocation))
        return *error;
    if (auto error = applyOptions(line, request))
        return *error;
    if (auto error = settle(request))
        return *error;
    request.invocation.origin = originOf(request);
    return request.invocation;
}

} // namespace maskcli
