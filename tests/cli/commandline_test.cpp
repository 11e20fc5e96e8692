// The command line: every command and option, GNU forms, and each usage error.
#include "cli/commandline.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

using namespace maskcli;
using quillet::OutputFormat;
using quillet::Wiring;

namespace {

std::variant<Invocation, UsageError> parse(std::vector<std::string_view> arguments)
{
    return parseCommandLine(arguments);
}

std::string joined(const std::vector<std::string_view> &arguments)
{
    std::ostringstream out;
    for (std::string_view a : arguments)
        out << '[' << a << ']';
    return out.str();
}

} // namespace

TEST(CommandLine, ReadsEveryCommandAndOption)
{
    struct Case {
        std::vector<std::string_view> arguments;
        Command command;
        Display display;
        OutputFormat format;
        Wiring wiring;
        std::optional<std::string> cName;
        bool invert;
        std::optional<std::string> operand;
    };
    const auto hex = OutputFormat::Hex;
    const Case cases[] = {
        {{"convert", "seg7", "0x3F"}, Command::Convert, Display::Seg7, hex, {}, {}, false, "0x3F"},
        {{"convert", "d2"}, Command::Convert, Display::Seg14, hex, {}, {}, false, {}},
        {{"convert", "MT", "-"}, Command::Convert, Display::Matrix, hex, {}, {}, false, "-"},
        {{"show", "seg14", "1"}, Command::Show, Display::Seg14, hex, {}, {}, false, "1"},
        {{"show", "seg7", "--active-low", "0xC0"},
         Command::Show,
         Display::Seg7,
         hex,
         {.activeLow = true},
         {},
         false,
         "0xC0"},
        {{"text", "seg7", "3.14"}, Command::Text, Display::Seg7, hex, {}, {}, false, "3.14"},
        {{"text", "Seg14", "--", "-12"}, Command::Text, Display::Seg14, hex, {}, {}, false, "-12"},
        {{"image", "a.png", "--invert"},
         Command::Image,
         Display::Matrix,
         hex,
         {},
         {},
         true,
         "a.png"},
        {{"stored"}, Command::Stored, Display::Matrix, hex, {}, {}, false, {}},
        // Formats in all their spellings.
        {{"-f", "bin", "convert", "seg7", "1"},
         Command::Convert,
         Display::Seg7,
         OutputFormat::Bin,
         {},
         {},
         false,
         "1"},
        {{"convert", "seg7", "-fdec", "1"},
         Command::Convert,
         Display::Seg7,
         OutputFormat::Dec,
         {},
         {},
         false,
         "1"},
        {{"convert", "seg7", "--format=BIN", "1"},
         Command::Convert,
         Display::Seg7,
         OutputFormat::Bin,
         {},
         {},
         false,
         "1"},
        {{"convert", "seg7", "--format", "dec", "1"},
         Command::Convert,
         Display::Seg7,
         OutputFormat::Dec,
         {},
         {},
         false,
         "1"},
        {{"convert", "seg7", "--fo=dec", "--format=hex", "1"},
         Command::Convert,
         Display::Seg7,
         hex,
         {},
         {},
         false,
         "1"}, // a shortened option; the last one wins
        // The wirings, and --c.
        {{"convert", "matrix", "--reverse", "--columns", "--active-low"},
         Command::Convert,
         Display::Matrix,
         hex,
         {.activeLow = true, .reverse = true, .columns = true},
         {},
         false,
         {}},
        {{"convert", "matrix", "--rev", "--col", "--a"},
         Command::Convert,
         Display::Matrix,
         hex,
         {.activeLow = true, .reverse = true, .columns = true},
         {},
         false,
         {}},
        {{"stored", "--columns"},
         Command::Stored,
         Display::Matrix,
         hex,
         {.columns = true},
         {},
         false,
         {}},
        {{"image", "--columns", "x.png"},
         Command::Image,
         Display::Matrix,
         hex,
         {.columns = true},
         {},
         false,
         "x.png"},
        {{"convert", "seg7", "--c", "digits", "1"},
         Command::Convert,
         Display::Seg7,
         hex,
         {},
         "digits",
         false,
         "1"},
        {{"text", "seg14", "--c=_glyph2", "A"},
         Command::Text,
         Display::Seg14,
         hex,
         {},
         "_glyph2",
         false,
         "A"},
    };
    for (const Case &c : cases) {
        const auto parsed = parse(c.arguments);
        ASSERT_TRUE(std::holds_alternative<Invocation>(parsed))
            << joined(c.arguments) << ": " << std::get<UsageError>(parsed).message;
        const Invocation &got = std::get<Invocation>(parsed);
        const std::string what = joined(c.arguments);
        EXPECT_EQ(got.command, c.command) << what;
        EXPECT_EQ(got.display, c.display) << what;
        EXPECT_EQ(got.format, c.format) << what;
        EXPECT_EQ(got.wiring, c.wiring) << what;
        EXPECT_EQ(got.cName, c.cName) << what;
        EXPECT_EQ(got.invert, c.invert) << what;
        // image's FILE operands are its files; each case here names at most one.
        EXPECT_EQ(got.command == Command::Image && !got.files.empty()
                      ? std::optional<std::string>(got.files.front())
                      : got.operand,
                  c.operand)
            << what;
    }
}

TEST(CommandLine, ImageTakesFilesAsFramesAndHowToCutThem)
{
    const auto image = [](std::vector<std::string_view> arguments) {
        const auto parsed = parse(arguments);
        EXPECT_TRUE(std::holds_alternative<Invocation>(parsed)) << joined(arguments);
        return std::holds_alternative<Invocation>(parsed) ? std::get<Invocation>(parsed)
                                                          : Invocation{};
    };
    const Invocation frames = image({"image", "a.png", "b.png", "-"});
    EXPECT_EQ(frames.files, (std::vector<std::string>{"a.png", "b.png", "-"}));
    EXPECT_FALSE(frames.operand);
    EXPECT_EQ(frames.chain, quillet::ChainStart::Left);
    EXPECT_FALSE(frames.scale);
    EXPECT_EQ(image({"image", "--chain", "right-first", "a.png"}).chain,
              quillet::ChainStart::Right);
    EXPECT_EQ(image({"image", "--chain=LEFT-FIRST", "a.png"}).chain, quillet::ChainStart::Left);
    EXPECT_TRUE(image({"image", "--scale", "a.png"}).scale);
}

TEST(CommandLine, HelpAndVersionWinOverTheRest)
{
    const std::pair<std::vector<std::string_view>, Command> cases[] = {
        {{"--help"}, Command::Help},
        {{"-h"}, Command::Help},
        {{"convert", "seg9", "--help"}, Command::Help},
        {{"--he"}, Command::Help},
        {{"--version"}, Command::Version},
        {{"stored", "--version"}, Command::Version},
    };
    for (const auto &[arguments, command] : cases) {
        const auto parsed = parse(arguments);
        ASSERT_TRUE(std::holds_alternative<Invocation>(parsed)) << joined(arguments);
        EXPECT_EQ(std::get<Invocation>(parsed).command, command) << joined(arguments);
    }
}

TEST(CommandLine, UsageErrorsSayWhatIsWrong)
{
    const std::pair<std::vector<std::string_view>, std::string> cases[] = {
        {{}, "missing command (convert, show, text, image or stored)"},
        {{"draw", "seg7"}, "unknown command 'draw' (convert, show, text, image or stored)"},
        {{"convert"}, "convert needs a DISPLAY (seg7, seg14 or matrix)"},
        {{"show"}, "show needs a DISPLAY (seg7, seg14 or matrix)"},
        {{"text", "seg7"}, "text needs the TEXT to spell"},
        {{"image"}, "image needs a FILE"},
        {{"convert", "seg9", "1"}, "unknown display 'seg9' (seg7, seg14 or matrix; d1, d2 or mt)"},
        {{"convert", "seg7", "1", "2"}, "unexpected operand '2'"},
        {{"stored", "x"}, "unexpected operand 'x'"},
        {{"image", "--chain", "middle", "a.png"},
         "unknown chain order 'middle' (left-first or right-first)"},
        {{"image", "--chain", "right-first", "--scale", "a.png"},
         "--chain and --scale do not go together: --scale makes one module"},
        {{"convert", "matrix", "--scale", "0"}, "--scale applies to image only"},
        {{"convert", "matrix", "--chain", "left-first", "0"}, "--chain applies to image only"},
        {{"text", "matrix", "A"}, "text spells on seg7 or seg14, not on the matrix"},
        {{"convert", "seg7", "-f", "oct", "1"}, "unknown format 'oct' (bin, hex or dec)"},
        {{"convert", "seg7", "-f"}, "option '-f' needs a value"},
        {{"convert", "seg7", "--format"}, "option '--format' needs a value"},
        {{"convert", "seg7", "--reverse=yes"}, "option '--reverse' takes no value"},
        {{"convert", "seg7", "--bogus"}, "unrecognized option '--bogus'"},
        {{"convert", "seg7", "-x"},
         "unrecognized option '-x' (a negative MASK or TEXT goes after '--')"},
        {{"convert", "seg7", "-1"},
         "unrecognized option '-1' (a negative MASK or TEXT goes after '--')"},
        {{"convert", "seg7", "--columns", "1"}, "--columns applies to the matrix only"},
        {{"text", "seg14", "--columns", "A"}, "--columns applies to the matrix only"},
        {{"convert", "matrix", "--invert"}, "--invert applies to image only"},
        {{"show", "seg7", "-f", "bin", "1"}, "--format does not apply to show: it draws the mask"},
        {{"show", "seg7", "--c", "x", "1"}, "--c does not apply to show: it draws the mask"},
        {{"convert", "seg7", "--c", "1"}, "--c needs a C identifier, not '1'"},
        {{"convert", "seg7", "--c=int", "1"}, "--c needs a C identifier, not 'int'"},
        {{"convert", "seg7", "--c=a-b", "1"}, "--c needs a C identifier, not 'a-b'"},
        {{"convert", "seg7", "--c="}, "--c needs a C identifier, not ''"},
    };
    for (const auto &[arguments, text] : cases) {
        const auto parsed = parse(arguments);
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << joined(arguments);
        EXPECT_EQ(std::get<UsageError>(parsed).message, text) << joined(arguments);
    }
}

TEST(CommandLine, CIdentifiers)
{
    for (std::string_view good : {"a", "_", "digits", "Font_8x8", "_0", "int8"})
        EXPECT_TRUE(isCIdentifier(good)) << good;
    for (std::string_view bad :
         {"", "8x8", "a b", "a-b", "a.b", "static", "char", "asm", "_Bool", "\xC3\xA9t\xC3\xA9"})
        EXPECT_FALSE(isCIdentifier(bad)) << bad;
}
