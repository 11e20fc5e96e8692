// The option table: every row reachable by its names, refused by the commands that do not take
// it, listed by --help in its layout, and recorded in the order the options act on the values.
#include "cli/commandtable.h"
#include "cli/helptext.h"
#include "cli/optiontable.h"
#include "cli/optionvalues.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace maskcli;

namespace {

// Takes the vector by value so that a braced list of literals can be handed straight to
// parseCommandLine.
std::variant<Invocation, UsageError> parse(std::vector<std::string_view> arguments)
{
    return parseCommandLine(arguments);
}

// A line that parsed yields "(no usage error)", so comparing messages also fails when a line that
// should be refused was taken.
std::string messageOf(const std::variant<Invocation, UsageError> &parsed)
{
    const auto *error = std::get_if<UsageError>(&parsed);
    return error ? error->message : "(no usage error)";
}

// A line each command takes without any option.
std::vector<std::string_view> plainLine(Command command)
{
    // Convert and show get a matrix mask of eight zero values; every command not listed gets the
    // bare "stored", a line with no operands.
    switch (command) {
    case Command::Convert:
        return {"convert", "matrix", "0,0,0,0,0,0,0,0"};
    case Command::Show:
        return {"show", "matrix", "0,0,0,0,0,0,0,0"};
    case Command::Text:
        return {"text", "seg7", "8"};
    case Command::Image:
        return {"image", "a.png"};
    default:
        return {"stored"};
    }
}

// What an option needs beside it to be taken: the display it is for, or the options it goes with.
std::vector<std::string_view> lineFor(const OptionRow &row)
{
    // --segments is put with seg7 since its value lists seven-segment names; --name comes with
    // --emit c and --progmem with --c, the options they go with; other rows use convert when it
    // takes them, else image, else stored.
    if (row.name == "segments")
        return {"convert", "seg7", "1"};
    if (row.name == "name")
        return {"convert", "matrix", "--emit", "c", "0,0,0,0,0,0,0,0"};
    if (row.name == "progmem")
        return {"convert", "matrix", "--c", "x", "0,0,0,0,0,0,0,0"};
    if (row.applies.to(Command::Convert))
        return plainLine(Command::Convert);
    return plainLine(row.applies.to(Command::Image) ? Command::Image : Command::Stored);
}

// A value each option takes on every command that takes it.
std::string_view goodValue(const OptionRow &row)
{
    // Rows not named here get "masks", a name fit for --name and --c; an option with another kind
    // of value needs its own case, or EveryOptionGoesByEachOfItsForms fails for it.
    if (row.name == "format")
        return "bin";
    if (row.name == "emit")
        return "c";
    if (row.name == "chain")
        return "right-first";
    if (row.name == "wiring")
        return "editor";
    if (row.name == "segments")
        return "dp,a,b,c,d,e,f,g";
    if (row.name == "delay")
        return "250";
    return "masks"; // --name and --c
}

} // namespace

TEST(OptionTable, EveryRowHasItsOwnNamesAndHelpWithAnExample)
{
    const std::string help = helpText();
    std::set<std::string_view> names;
    std::set<char> letters;
    // A false second from insert means the name or letter was already seen; a letter of 0 means
    // the row has no short form and is not counted.
    for (const OptionRow &row : optionTable()) {
        EXPECT_TRUE(names.insert(row.name).second) << row.name << " twice";
        if (row.letter != 0) {
            EXPECT_TRUE(letters.insert(row.letter).second) << row.letter << " twice";
        }
        ASSERT_NE(row.apply, nullptr) << row.name;
        // The help shows a value option as "--NAME=ARG" and a flag as "--NAME", each followed by
        // two blanks, for example "--format=FORMAT  ".
        const std::string usage = "--" + std::string(row.name) +
                                  (row.takesValue() ? "=" + std::string(row.argument) : "");
        const std::size_t at = help.find(usage + "  ");
        ASSERT_NE(at, std::string::npos) << row.name;
        const std::size_t example = help.find("\n    $ quillet-mask ", at);
        ASSERT_NE(example, std::string::npos) << row.name << " has no example";
        // The next option line after the usage and the next after the example must be the same
        // one, so the example sits before the following option; for the last option both finds
        // give npos and pass.
        EXPECT_EQ(help.find("\n      --", at), help.find("\n      --", example))
            << row.name << ": its example comes after the next option";
    }
}

// The Options section as it always read: the short form first, the descriptions in one column,
// each example under its option.
TEST(OptionTable, HelpListsTheOptionsInItsColumns)
{
    const std::string help = helpText();
    // Each fragment must appear verbatim, so any change to the option column widths, wrapping or
    // example indent shows up here.
    for (const std::string_view expected : {
             "\nOptions:\n"
             "  -f, --format=FORMAT  bin, hex (the default) or dec, as the editor writes them\n"
             "    $ quillet-mask convert seg14 --format=bin 0x7FFF\n"
             "      --wiring=NAME    the bit order of a board driven by a chip: editor (the\n"
             "                       default), max7219, tm1637 or ht16k33 (table below)\n"
             "    $ quillet-mask text seg7 --wiring max7219 0\n",
             "    $ quillet-mask image --delay 250 --emit c a.png b.png\n"
             "  -h, --help           this help\n"
             "    $ quillet-mask --help\n"
             "      --version        the version\n"
             "    $ quillet-mask --version\n"
             "\nSource code (--emit)",
         }) {
        EXPECT_NE(help.find(expected), std::string::npos) << expected;
    }
    // Every line fits a terminal of 80 columns and is plain printable ASCII.
    std::size_t start = 0;
    while (start < help.size()) {
        const std::size_t end = help.find('\n', start);
        const std::string line = help.substr(start, end - start);
        EXPECT_LE(line.size(), 80u) << line;
        // Printable ASCII runs from the blank to the tilde, so tabs and every byte of a UTF-8
        // character fail this check.
        EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char ch) {
            return ch >= ' ' && ch <= '~';
        })) << line;
        start = end + 1;
    }
}

// Every option by its long name, a prefix of it, "--NAME=VALUE" and its letter, and a value
// where one is needed and refused where none is.
TEST(OptionTable, EveryOptionGoesByEachOfItsForms)
{
    for (const OptionRow &row : optionTable()) {
        const std::string full = "--" + std::string(row.name);
        std::vector<std::vector<std::string>> forms;
        const std::string value(goodValue(row));
        // A value option is tried four ways, for example "--format bin", "--format=bin", "-f bin"
        // and "-fbin"; a flag by its long name and its letter only.
        if (row.takesValue()) {
            forms.push_back({full, value});
            forms.push_back({full + "=" + value});
            if (row.letter != 0) {
                forms.push_back({std::string("-") + row.letter, value});
                forms.push_back({std::string("-") + row.letter + value});
            }
        } else {
            forms.push_back({full});
            if (row.letter != 0)
                forms.push_back({std::string("-") + row.letter});
        }
        for (const auto &form : forms) {
            std::vector<std::string_view> arguments = lineFor(row);
            // The option goes right after the command word, ahead of the operands the line already
            // has.
            arguments.insert(arguments.begin() + 1, form.begin(), form.end());
            const auto parsed = parseCommandLine(arguments);
            EXPECT_TRUE(std::holds_alternative<Invocation>(parsed))
                << form.front() << ": " << messageOf(parsed);
        }
        // These form errors come before any check of which command takes the option, so stored
        // serves for every row.
        if (row.takesValue()) {
            EXPECT_EQ(messageOf(parse({"stored", full})), "option '" + full + "' needs a value");
        } else {
            EXPECT_EQ(messageOf(parse({"stored", full + "=1"})),
                      "option '" + full + "' takes no value");
        }
    }
    // A prefix names the one option it begins; an exact name wins over longer ones it begins.
    EXPECT_EQ(std::get<Invocation>(parse({"text", "seg7", "--prog", "--c", "x", "8"})).progmem,
              true);
    // --s begins several names, such as segments and scale, so it names none and is refused.
    EXPECT_EQ(messageOf(parse({"stored", "--s"})), "option '--s' is ambiguous");
}

TEST(OptionTable, WholeNumbersAreDigitsWithinTheirLimits)
{
    // With limits 10 to 65535: leading zeros read as decimal, so "0100" is 100; signs, blanks,
    // exponents, hex, the empty text and a number past long long all give the one message quoting
    // the text as typed.
    const std::pair<std::string_view, std::optional<long long>> cases[] = {
        {"10", 10},
        {"65535", 65535},
        {"0100", 100},
        {"9", std::nullopt},
        {"65536", std::nullopt},
        {"", std::nullopt},
        {"-10", std::nullopt},
        {"+10", std::nullopt},
        {" 10", std::nullopt},
        {"10 ", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
        {"99999999999999999999999", std::nullopt},
    };
    for (const auto &[value, number] : cases) {
        // The first argument is the name the message gives as --delay.
        const auto read = wholeNumber("delay", value, 10, 65535);
        if (number) {
            ASSERT_TRUE(std::holds_alternative<long long>(read)) << value;
            EXPECT_EQ(std::get<long long>(read), *number);
        } else {
            ASSERT_TRUE(std::holds_alternative<UsageError>(read)) << value;
            EXPECT_EQ(std::get<UsageError>(read).message,
                      "--delay needs a whole number from 10 to 65535, not '" + std::string(value) +
                          "'");
        }
    }
    // Through the command line: the delay of every frame, recorded with the options.
    const auto image = parse({"image", "--delay=0250", "a.png", "b.png"});
    ASSERT_TRUE(std::holds_alternative<Invocation>(image)) << messageOf(image);
    EXPECT_EQ(std::get<Invocation>(image).delayMs, 250);
    // The record holds the default --format=hex though the line has no -f, and the delay as read,
    // 250, not the typed 0250.
    EXPECT_EQ(std::get<Invocation>(image).origin.options,
              (std::vector<std::string>{"--format=hex", "--delay=250"}));
    // Without --delay the delay holds no value.
    EXPECT_FALSE(std::get<Invocation>(parse({"image", "a.png"})).delayMs);
    EXPECT_EQ(messageOf(parse({"image", "--delay", "5", "a.png"})),
              "--delay needs a whole number from 10 to 65535, not '5'");
    // A good value is still refused on a command that does not take the option.
    EXPECT_EQ(messageOf(parse({"text", "seg7", "--delay", "100", "8"})),
              "--delay applies to image only");
}

TEST(OptionTable, ShortOptionsCluster)
{
    // -h takes no value, so the letters after it are read as more options, -f then taking "bin"; a
    // -h anywhere makes the command Help, whatever operands follow.
    const auto help = parse({"convert", "-hfbin", "seg7"});
    ASSERT_TRUE(std::holds_alternative<Invocation>(help));
    EXPECT_EQ(std::get<Invocation>(help).command, Command::Help);

    const auto format = parse({"convert", "seg7", "-hf", "dec", "1"});
    ASSERT_TRUE(std::holds_alternative<Invocation>(format));
    EXPECT_EQ(std::get<Invocation>(format).command, Command::Help);

    const auto value = parse({"convert", "seg7", "-fh", "1"});
    // -f takes a value, so in "-fh" the h is that value, not the help option, and fails as a
    // format.
    EXPECT_EQ(messageOf(value), "unknown format 'h' (bin, hex or dec)"); // the rest is -f's value
    // A value option at the end of a cluster with nothing after it lacks its value; an unknown
    // letter is named alone, not with its cluster.
    EXPECT_EQ(messageOf(parse({"convert", "seg7", "-hf"})), "option '-f' needs a value");
    EXPECT_EQ(messageOf(parse({"convert", "seg7", "-hx"})),
              "unrecognized option '-x' (a negative MASK or TEXT goes after '--')");
}

// Each command refuses each option it does not take with a usage error that names the option,
// and takes the others.
TEST(OptionTable, CommandsRefuseTheOptionsTheyDoNotTake)
{
    for (const CommandRow &command : commandTable()) {
        for (const OptionRow &row : optionTable()) {
            // Rows marked alone are left out of this check.
            if (row.alone)
                continue;
            std::vector<std::string_view> arguments = plainLine(command.command);
            const std::string option = "--" + std::string(row.name);
            arguments.push_back(option);
            if (row.takesValue())
                arguments.push_back(goodValue(row));
            const auto parsed = parseCommandLine(arguments);
            const std::string message = messageOf(parsed);
            // A taken option may still fail on something else, such as its value on this display,
            // so only the two refusal forms, "does not apply to NAME" and " NAME only", are ruled
            // out.
            if (row.applies.to(command.command)) {
                const std::string name(command.name);
                EXPECT_EQ(message.find("does not apply to " + name), std::string::npos)
                    << name << " " << option << ": " << message;
                EXPECT_EQ(message.find(" " + name + " only"), std::string::npos)
                    << name << " " << option << ": " << message;
            } else {
                // The message must be exactly the row's own refusal, option name included.
                EXPECT_EQ(message, row.applies.refusal(row.name)) << command.name << " " << option;
            }
        }
    }
}

TEST(OptionTable, ARefusalNamesTheCommandsThatTakeTheOptionOrThoseThatDoNot)
{
    struct Case {
        Applies applies;
        std::string expected;
    };
    // Commands are named in one order whatever order they are given in: Show, Convert gives
    // "convert and show", three are joined by commas and "and"; allBut adds its reason after a
    // colon, and an empty reason adds no colon.
    const Case cases[] = {
        {Applies::onlyTo({Command::Image}), "--x applies to image only"},
        {Applies::onlyTo({Command::Show, Command::Convert}),
         "--x applies to convert and show only"},
        {Applies::onlyTo({Command::Text, Command::Convert, Command::Stored}),
         "--x applies to convert, text and stored only"},
        {Applies::allBut({Command::Show}, "it draws the mask"),
         "--x does not apply to show: it draws the mask"},
        {Applies::allBut({Command::Stored, Command::Text}, ""),
         "--x does not apply to text and stored"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.applies.refusal("x"), c.expected);
    // A default Applies takes every command.
    EXPECT_TRUE(Applies().to(Command::Show));
    EXPECT_TRUE(Applies::allBut({Command::Show}, "").to(Command::Convert));
    EXPECT_FALSE(Applies::allBut({Command::Show}, "").to(Command::Show));
    EXPECT_TRUE(Applies::onlyTo({Command::Image}).to(Command::Image));
    EXPECT_FALSE(Applies::onlyTo({Command::Image}).to(Command::Stored));
}

// The comment before source code lists the options in the order they act on the values,
// whatever order the line gives them in.
TEST(OptionTable, TheRecordListsTheOptionsInTheOrderTheyAct)
{
    // The line gives lenient, active-low, reverse, from-end, columns; the record lists
    // --format=hex first, then columns, from-end, reverse, active-low, lenient, the order they act
    // in.
    const auto matrix = parse({"convert", "matrix", "--lenient", "--active-low", "--reverse",
                               "--from-end", "--columns", "0"});
    ASSERT_TRUE(std::holds_alternative<Invocation>(matrix)) << messageOf(matrix);
    EXPECT_EQ(std::get<Invocation>(matrix).origin.options,
              (std::vector<std::string>{"--format=hex", "--columns", "--from-end", "--reverse",
                                        "--active-low", "--lenient"}));

    // Values are read in any case and recorded in lower case: DEC becomes --format=dec and
    // RIGHT-FIRST --chain=right-first; flags stay bare.
    const auto image = parse({"image", "-f", "DEC", "--chain", "RIGHT-FIRST", "--invert", "a.png"});
    ASSERT_TRUE(std::holds_alternative<Invocation>(image)) << messageOf(image);
    EXPECT_EQ(std::get<Invocation>(image).origin.options,
              (std::vector<std::string>{"--format=dec", "--invert", "--chain=right-first"}));

    // --chain is refused with --scale even at its default left-first, once the line gives it.
    const auto scaled = parse({"image", "--scale", "--invert", "--chain=left-first", "a.png"});
    EXPECT_EQ(messageOf(scaled),
              "--chain and --scale do not go together: --scale makes one module");
    const auto left = parse({"image", "--scale", "--invert", "a.png"});
    ASSERT_TRUE(std::holds_alternative<Invocation>(left)) << messageOf(left);
    EXPECT_EQ(std::get<Invocation>(left).origin.options,
              (std::vector<std::string>{"--format=hex", "--invert", "--scale"}));
    // The default chain order goes without saying.
    const auto chained = parse({"image", "--chain=left-first", "a.png"});
    ASSERT_TRUE(std::holds_alternative<Invocation>(chained)) << messageOf(chained);
    EXPECT_EQ(std::get<Invocation>(chained).origin.options,
              (std::vector<std::string>{"--format=hex"}));
}

// A line with several faults reports the first in this order: the line's form, the command and
// its operands, whether the command takes each option, each option's value, then what several
// options say together.
TEST(OptionTable, OfSeveralFaultsTheFirstStepsIsReported)
{
    // Each line holds the fault of the case below it plus one from an earlier step: "draw -f oct
    // --bogus" reports the unknown option before the unknown command, and without --bogus the
    // command before the bad format; then taking --invert before the format's value, the chain
    // order before its clash with --scale, and the language before the clash of --c with --emit.
    const std::pair<std::vector<std::string_view>, std::string> cases[] = {
        {{"draw", "-f", "oct", "--bogus"}, "unrecognized option '--bogus'"},
        {{"draw", "-f", "oct"}, "unknown command 'draw' (convert, show, text, image or stored)"},
        {{"convert", "seg7", "-f", "oct", "--invert", "1"}, "--invert applies to image only"},
        {{"image", "--chain", "middle", "--scale", "a.png"},
         "unknown chain order 'middle' (left-first or right-first)"},
        {{"convert", "seg7", "--c", "x", "--emit", "z", "1"},
         "unknown language 'z' (c, python, rust or json)"},
        {{"convert", "seg7", "--c", "x", "--emit", "c", "--wiring", "max", "1"},
         "--c NAME is short for --emit c --name NAME: give one or the other"},
    };
    for (const auto &[arguments, expected] : cases)
        EXPECT_EQ(messageOf(parse(arguments)), expected);
}
