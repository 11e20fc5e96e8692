// The command line: every command and option, GNU forms, and each usage error.
#include "cli/commandline.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

using namespace maskcli;
using quillet::OutputFormat;
using quillet::Wiring;

namespace {

// Passes the arguments straight to parseCommandLine; taking the vector by value lets each call
// site write a braced list of string literals.
std::variant<Invocation, UsageError> parse(std::vector<std::string_view> arguments)
{
    return parseCommandLine(arguments);
}

// Wraps each argument in brackets, so {"convert", "seg7"} reads [convert][seg7] in a failure
// message and an empty argument still shows as [].
std::string joined(const std::vector<std::string_view> &arguments)
{
    std::ostringstream out;
    for (std::string_view a : arguments)
        out << '[' << a << ']';
    return out.str();
}

} // namespace

// Each row gives the arguments and every field the parse must yield. Rows that set no format
// expect hex, and most expect an empty Wiring, no --c name and no --invert. The rows cover display
// aliases in any letter case ("d2", "MT"), "--" ending the options so "-12" is TEXT, image and
// stored taking no DISPLAY yet reading as the matrix, -f before the command or joined as "-fdec",
// --format with '=' or a separate value, and unique prefixes such as "--rev" standing for the full
// option.
TEST(CommandLine, ReadsEveryCommandAndOption)
{
    // cName is the name expected after --c, empty when the row gives none; operand is the single
    // MASK, TEXT or FILE expected, empty when the row gives none.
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
    // Every row without -f or --format expects hex, so hex is the default format.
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
        {{"convert", "seg7", "--for=dec", "--format=hex", "1"},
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
        {{"convert", "matrix", "--rev", "--col", "--ac"},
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
        {{"convert", "matrix", "--from-end", "--lenient"},
         Command::Convert,
         Display::Matrix,
         hex,
         {.fromEnd = true},
         {},
         false,
         {}},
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
        // ASSERT stops at the first row that is refused; gtest evaluates the streamed message only
        // when the check fails, so std::get<UsageError> runs only when the variant does hold one.
        ASSERT_TRUE(std::holds_alternative<Invocation>(parsed))
            << joined(c.arguments) << ": " << std::get<UsageError>(parsed).message;
        const Invocation &got = std::get<Invocation>(parsed);
        // The joined arguments label each field check below, so a mismatch names its row.
        const std::string what = joined(c.arguments);
        EXPECT_EQ(got.command, c.command) << what;
        EXPECT_EQ(got.display, c.display) << what;
        EXPECT_EQ(got.format, c.format) << what;
        EXPECT_EQ(got.wiring, c.wiring) << what;
        // --c NAME is C source named NAME.
        EXPECT_EQ(got.language ? std::optional<std::string>(got.name) : std::nullopt, c.cName)
            << what;
        EXPECT_EQ(got.language.has_value(), c.cName.has_value()) << what;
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
    // Uses EXPECT rather than ASSERT, which cannot be used in a lambda that returns a value, and
    // hands back a default Invocation when parsing fails, so the checks after it fail plainly
    // instead of std::get throwing.
    const auto image = [](std::vector<std::string_view> arguments) {
        const auto parsed = parse(arguments);
        EXPECT_TRUE(std::holds_alternative<Invocation>(parsed)) << joined(arguments);
        return std::holds_alternative<Invocation>(parsed) ? std::get<Invocation>(parsed)
                                                          : Invocation{};
    };
    // Every FILE, "-" included, goes into files and none into operand; with no --chain or --scale
    // the chain starts left and scale is off.
    const Invocation frames = image({"image", "a.png", "b.png", "-"});
    EXPECT_EQ(frames.files, (std::vector<std::string>{"a.png", "b.png", "-"}));
    EXPECT_FALSE(frames.operand);
    EXPECT_EQ(frames.chain, quillet::ChainStart::Left);
    EXPECT_FALSE(frames.scale);
    // --chain takes right-first or left-first in any letter case, as a separate value or after
    // '='.
    EXPECT_EQ(image({"image", "--chain", "right-first", "a.png"}).chain,
              quillet::ChainStart::Right);
    EXPECT_EQ(image({"image", "--chain=LEFT-FIRST", "a.png"}).chain, quillet::ChainStart::Left);
    EXPECT_TRUE(image({"image", "--scale", "a.png"}).scale);
}

// A named wiring and a list of segments set the display's bit order; the switches stay as given.
TEST(CommandLine, WiringsAndSegmentListsGiveTheBitOrder)
{
    // ADD_FAILURE records the refusal with its message and the lambda returns an empty Wiring, so
    // one refused row does not stop the rows after it.
    const auto wiringOf = [](std::vector<std::string_view> arguments) {
        const auto parsed = parse(arguments);
        if (!std::holds_alternative<Invocation>(parsed)) {
            ADD_FAILURE() << joined(arguments) << ": " << std::get<UsageError>(parsed).message;
            return Wiring{};
        }
        return std::get<Invocation>(parsed).wiring;
    };
    // Each entry is the index of the segment on that bit, counting a to g as 0 to 6 and dp as 7;
    // the list dp,a,b,c,d,e,f,g therefore gives 7, 0, 1 up to 6, the same order that max7219
    // names.
    const quillet::Seg7Order max7219{7, 0, 1, 2, 3, 4, 5, 6};
    EXPECT_EQ(wiringOf({"convert", "seg7", "--wiring", "max7219"}).seg7, max7219);
    EXPECT_EQ(wiringOf({"convert", "seg7", "--segments=dp,a,b,c,d,e,f,g"}).seg7, max7219);
    // An abbreviated --wiring with a mixed-case name combines with --rev; the whole Wiring is
    // compared, so the named order sets seg7 and leaves the switch as given.
    EXPECT_EQ(wiringOf({"text", "seg7", "--wi=Max7219", "--rev", "8"}),
              (Wiring{.reverse = true, .seg7 = max7219}));
    // On the matrix, ht16k33 sets the matrix order and --columns stays on beside it.
    EXPECT_EQ(wiringOf({"convert", "matrix", "--wiring", "ht16k33", "--columns"}),
              (Wiring{.columns = true, .matrix = {0, 7, 6, 5, 4, 3, 2, 1}}));
    // The editor wiring compares equal to giving no wiring at all.
    EXPECT_EQ(wiringOf({"stored", "--wiring", "editor"}), Wiring{});
    // The fourteen-segment names listed in their own order, a to n then dp, give the identity
    // order 0 to 14.
    EXPECT_EQ(
        wiringOf({"convert", "seg14", "--segments", "a,b,c,d,e,f,g1,g2,h,j,k,l,m,n,dp"}).seg14,
        (quillet::Seg14Order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    // --lenient is off unless it is given.
    const auto lenient = parse({"show", "seg7", "--lenient", "3F"});
    ASSERT_TRUE(std::holds_alternative<Invocation>(lenient));
    EXPECT_TRUE(std::get<Invocation>(lenient).lenient);
    EXPECT_FALSE(std::get<Invocation>(parse({"show", "seg7", "3F"})).lenient);
}

TEST(CommandLine, HelpAndVersionWinOverTheRest)
{
    // Help and Version are chosen even where the rest would be refused, as after the unknown
    // display seg9, and --help answers to the prefix --he as well as to -h.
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

// Every name and alias the help offers, in any letter case, and near misses refused.
TEST(CommandLine, DisplaysGoByTheirNamesAndAliases)
{
    // Rows with nullopt must be refused. Whole names and aliases are taken in any letter case,
    // while near misses such as "mtx", partial names such as "seg" or "d", and the empty name are
    // not.
    const std::pair<std::string_view, std::optional<Display>> cases[] = {
        {"seg7", Display::Seg7},     {"d1", Display::Seg7},       {"D1", Display::Seg7},
        {"SEG7", Display::Seg7},     {"seg14", Display::Seg14},   {"d2", Display::Seg14},
        {"Seg14", Display::Seg14},   {"matrix", Display::Matrix}, {"mt", Display::Matrix},
        {"Matrix", Display::Matrix}, {"d3", std::nullopt},        {"seg", std::nullopt},
        {"d", std::nullopt},         {"mtx", std::nullopt},       {"", std::nullopt},
    };
    for (const auto &[name, display] : cases) {
        // Each name is tried as the DISPLAY of convert with the mask 0, so the valid rows can only
        // fail through the name.
        const auto parsed = parse({"convert", name, "0"});
        if (display) {
            ASSERT_TRUE(std::holds_alternative<Invocation>(parsed)) << name;
            EXPECT_EQ(std::get<Invocation>(parsed).display, *display) << name;
        } else {
            // Only the refusal is checked here; the message for an unknown display is pinned in
            // UsageErrorsSayWhatIsWrong.
            EXPECT_TRUE(std::holds_alternative<UsageError>(parsed)) << name;
        }
    }
}

TEST(CommandLine, UsageErrorsSayWhatIsWrong)
{
    // Messages are compared whole, so any rewording in the parser must be matched here. An
    // argument starting with '-' that is no option, "-1" included, is refused with a hint to put a
    // negative MASK or TEXT after '--'. "--f" could stand for --format, --from-end or --font. An
    // option given where it does not apply is refused by naming where it does. Names from --c,
    // --name or an image's first FILE are refused for keywords of C, C++, Python or Rust, names of
    // <stdint.h>, names the C source or its headers define, and names Python will not let a
    // program assign.
    const std::pair<std::vector<std::string_view>, std::string> cases[] = {
        {{}, "missing command (convert, show, text, image, scroll or stored)"},
        {{"draw", "seg7"}, "unknown command 'draw' (convert, show, text, image, scroll or stored)"},
        {{"convert"}, "convert needs a DISPLAY (seg7, seg14 or matrix)"},
        {{"show"}, "show needs a DISPLAY (seg7, seg14 or matrix)"},
        {{"text", "seg7"}, "text needs the TEXT to spell"},
        {{"image"}, "image needs a FILE"},
        {{"convert", "seg9", "1"}, "unknown display 'seg9' (seg7, seg14 or matrix; d1, d2 or mt)"},
        {{"convert", "seg7", "1", "2"}, "unexpected operand '2'"},
        {{"show", "matrix", "1", "2"}, "unexpected operand '2'"},
        {{"text", "seg7", "A", "B"}, "unexpected operand 'B'"},
        {{"stored", "x"}, "unexpected operand 'x'"},
        {{"image", "--chain", "middle", "a.png"},
         "unknown chain order 'middle' (left-first or right-first)"},
        {{"image", "--chain", "right-first", "--scale", "a.png"},
         "--chain and --scale do not go together: --scale makes one module"},
        {{"convert", "matrix", "--scale", "0"}, "--scale applies to image only"},
        {{"convert", "matrix", "--chain", "left-first", "0"},
         "--chain applies to image and scroll only"},
        {{"text", "matrix", "A"},
         "text spells on seg7 or seg14, not on the matrix (scroll draws text on it)"},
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
        {{"convert", "seg7", "--c", "1"},
         "--c needs a name that C, C++, Python and Rust all take (letters, digits and _, no "
         "keyword), not '1'"},
        {{"convert", "seg7", "--c=int", "1"},
         "--c needs a name that C, C++, Python and Rust all take, not 'int', a keyword of C and "
         "C++"},
        {{"convert", "seg7", "--from-end", "1"}, "--from-end applies to the matrix only"},
        {{"text", "seg14", "--from", "A"},
         "--from-end applies to the matrix only; the order of a board's digits is --digit-order "
         "(reverse, or a list)"},
        {{"convert", "seg7", "--f", "1"}, "option '--f' is ambiguous"},
        {{"text", "seg7", "--lenient", "1"}, "--lenient applies to convert and show only"},
        {{"stored", "--lenient"}, "--lenient applies to convert and show only"},
        {{"convert", "seg7", "--wiring"}, "option '--wiring' needs a value"},
        {{"convert", "seg7", "--wiring", "max", "1"},
         "unknown wiring 'max' (editor, max7219, tm1637 or ht16k33)"},
        {{"convert", "seg14", "--wiring", "max7219", "1"},
         "max7219 drives seg7 and matrix, not seg14"},
        {{"text", "seg14", "--wiring", "tm1637", "A"}, "tm1637 drives seg7, not seg14"},
        {{"convert", "matrix", "--wiring", "tm1637", "0,0,0,0,0,0,0,0"},
         "tm1637 drives seg7, not matrix"},
        {{"image", "a.png", "--wiring", "tm1637"}, "tm1637 drives seg7, not matrix"},
        {{"stored", "--wiring", "max7219"},
         "max7219 drives seg7 and matrix, not seg14 (stored writes every display)"},
        {{"convert", "seg7", "--wiring", "max7219", "--segments", "a,b,c,d,e,f,g,dp", "1"},
         "--wiring and --segments both give the bit order: use one of them"},
        {{"convert", "matrix", "--segments", "a,b,c,d,e,f,g,dp"},
         "--segments applies to seg7 and seg14 only"},
        {{"stored", "--segments", "a,b,c,d,e,f,g,dp"}, "--segments applies to seg7 and seg14 only"},
        {{"convert", "seg7", "--segments", "dp,a,b,c,d,e,f,x", "1"},
         "--segments: unknown segment 'x' (seg7 has a b c d e f g dp)"},
        {{"convert", "seg7", "--segments", "dp,a,b,c,d,e,f,f", "1"},
         "--segments: segment 'f' is named twice (seg7 takes each of a b c d e f g dp once)"},
        {{"convert", "seg7", "--segments", "dp,a,b,c,d,e", "1"},
         "--segments: missing f and g (seg7 takes each of a b c d e f g dp once)"},
        {{"show", "seg14", "--segments", "dp,a,b,c,d,e,f,g", "1"},
         "--segments: unknown segment 'g' (seg14 has a b c d e f g1 g2 h j k l m n dp)"},
        {{"convert", "seg7", "--c=a-b", "1"},
         "--c needs a name that C, C++, Python and Rust all take (letters, digits and _, no "
         "keyword), not 'a-b'"},
        {{"convert", "seg7", "--emit", "c", "--name=class", "1"},
         "--name needs a name that C, C++, Python and Rust all take, not 'class', a keyword of "
         "C++ and Python"},
        {{"convert", "seg7", "--emit", "rust", "--name", "gen", "1"},
         "--name needs a name that C, C++, Python and Rust all take, not 'gen', a keyword of "
         "Rust"},
        {{"convert", "seg7", "--c", "uint8_t", "1"},
         "--c needs a name that C, C++, Python and Rust all take, not 'uint8_t', a name of "
         "<stdint.h>, which the C source includes"},
        {{"convert", "seg7", "--emit", "python", "--name", "__debug__", "1"},
         "--name needs a name that C, C++, Python and Rust all take, not '__debug__', a name "
         "Python does not let a program assign"},
        // A name taken from the first FILE is refused alike, and says how to give another.
        {{"image", "--emit", "c", "pictures/NULL.png", "b.png"},
         "image names its array after its first FILE, and 'pictures/NULL.png' gives 'NULL', a "
         "name the C source or the headers it includes define: give it a name with --name"},
        {{"image", "--emit=json", "for.gif"},
         "image names its array after its first FILE, and 'for.gif' gives 'for', a keyword of C, "
         "C++, Python and Rust: give it a name with --name"},
        {{"convert", "seg7", "--emit", "go", "1"},
         "unknown language 'go' (c, python, rust or json)"},
        {{"convert", "seg7", "--c", "a", "--emit", "c", "1"},
         "--c NAME is short for --emit c --name NAME: give one or the other"},
        {{"convert", "seg7", "--name", "a", "1"},
         "--name names the array that --emit writes: give --emit too"},
        {{"convert", "seg7", "--emit", "python", "--progmem", "1"},
         "--progmem applies to C only (--emit c or --c)"},
        {{"show", "seg7", "--emit", "json", "1"},
         "--emit does not apply to show: it draws the mask"},
    };
    // ASSERT stops at the first row that parses, since std::get<UsageError> on the next line would
    // throw for it.
    for (const auto &[arguments, text] : cases) {
        const auto parsed = parse(arguments);
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << joined(arguments);
        EXPECT_EQ(std::get<UsageError>(parsed).message, text) << joined(arguments);
    }
}

// A refused name from a file matters only to source code, and --name replaces it.
TEST(CommandLine, ARefusedFileNameNeedsNoNameWithoutSourceCode)
{
    // None of these needs the file's own name: the first emits no source code, so NULL.png never
    // becomes a name, the second replaces it with --name and the third with --c.
    for (const std::vector<std::string_view> &arguments :
         {std::vector<std::string_view>{"image", "NULL.png"},
          {"image", "--emit", "c", "--name", "sprites", "NULL.png"},
          {"image", "--c", "sprites", "class.gif"}}) {
        const auto parsed = parse(arguments);
        EXPECT_TRUE(std::holds_alternative<Invocation>(parsed))
            << joined(arguments) << ": " << std::get<UsageError>(parsed).message;
    }
}

// origin records what shaped the values: the wiring's name, "custom" for a --segments list and
// "editor" when none is given, and the options in a fixed order of their own rather than the order
// typed. --format always comes first in its '=' form, hex when not given. --columns is recorded
// before --chain, --reverse before --active-low and --from-end before --lenient. --wiring, --emit,
// --name, --c and --progmem stay out of the list.
TEST(CommandLine, SourceCodeOptionsSayTheLanguageTheNameAndWhatShapedTheValues)
{
    const auto parsed = parse({"image", "--emit=Rust", "--name", "WAVE", "--columns", "--chain",
                               "right-first", "--wiring", "max7219", "-f", "bin", "a.gif"});
    ASSERT_TRUE(std::holds_alternative<Invocation>(parsed));
    const Invocation &image = std::get<Invocation>(parsed);
    // --emit takes its language in any letter case, and --progmem stays off unless given.
    EXPECT_EQ(image.language, quillet::Language::Rust);
    EXPECT_EQ(image.name, "WAVE");
    EXPECT_FALSE(image.progmem);
    EXPECT_EQ(image.origin.wiring, "max7219");
    EXPECT_EQ(image.origin.options,
              (std::vector<std::string>{"--format=bin", "--columns", "--chain=right-first"}));

    // --c digits sets the language to C and the name to digits, and allows --progmem, which any
    // other language refuses.
    const auto c = parse({"text", "seg7", "--c", "digits", "--progmem", "--segments",
                          "dp,a,b,c,d,e,f,g", "--active-low", "--reverse", "0"});
    ASSERT_TRUE(std::holds_alternative<Invocation>(c));
    const Invocation &text = std::get<Invocation>(c);
    EXPECT_EQ(text.language, quillet::Language::C);
    EXPECT_EQ(text.name, "digits");
    EXPECT_TRUE(text.progmem);
    EXPECT_EQ(text.origin.wiring, "custom");
    EXPECT_EQ(text.origin.options,
              (std::vector<std::string>{"--format=hex", "--segments=dp,a,b,c,d,e,f,g", "--reverse",
                                        "--active-low"}));

    const auto plain = parse({"convert", "matrix", "--lenient", "--from-end", "0"});
    ASSERT_TRUE(std::holds_alternative<Invocation>(plain));
    EXPECT_FALSE(std::get<Invocation>(plain).language);
    EXPECT_EQ(std::get<Invocation>(plain).origin.wiring, "editor");
    EXPECT_EQ(std::get<Invocation>(plain).origin.options,
              (std::vector<std::string>{"--format=hex", "--from-end", "--lenient"}));
}

// The options of text boards, of scroll and of build files, read into the invocation.
TEST(CommandLine, ReadsTheBoardScrollAndOutputOptions)
{
    // --align=LEFT is read as Left and recorded in lowercase. The tm1637 wiring goes into
    // board.wiring and not into the recorded options, which keep --digits, --align and
    // --digit-order after --format.
    const auto board = parse({"text", "seg7", "--digits", "6", "--align=LEFT", "--digit-order",
                              "2,1,0,5,4,3", "--wiring", "tm1637", "1:2"});
    ASSERT_TRUE(std::holds_alternative<Invocation>(board)) << std::get<UsageError>(board).message;
    const Invocation &text = std::get<Invocation>(board);
    EXPECT_EQ(text.board.digits, 6);
    EXPECT_EQ(text.board.alignment, quillet::Alignment::Left);
    // A list becomes a DigitOrder with the reverse flag off and the positions as given.
    EXPECT_EQ(text.board.order, (quillet::DigitOrder{false, {2, 1, 0, 5, 4, 3}}));
    EXPECT_EQ(text.board.wiring, quillet::namedWiring("tm1637")) << "the colon's wiring";
    EXPECT_EQ(text.origin.options,
              (std::vector<std::string>{"--format=hex", "--digits=6", "--align=left",
                                        "--digit-order=2,1,0,5,4,3"}));
    // REVERSE in any letter case gives the reverse flag with an empty list; without --wiring,
    // board.wiring is null.
    const auto plain = parse({"text", "seg7", "--digit-order", "REVERSE", "12"});
    ASSERT_TRUE(std::holds_alternative<Invocation>(plain));
    EXPECT_EQ(std::get<Invocation>(plain).board.order, (quillet::DigitOrder{true, {}}));
    EXPECT_EQ(std::get<Invocation>(plain).board.wiring, nullptr);
    EXPECT_EQ(std::get<Invocation>(plain).origin.options,
              (std::vector<std::string>{"--format=hex", "--digit-order=reverse"}));

    // Given in another order than the one they act in, which the record follows.
    const auto scroll = parse({"scroll", "--step", "2", "--modules", "4", "--spacing", "0",
                               "--font", "/usr/share/fonts/Lat2-VGA8.psf.gz", "--chain",
                               "right-first", "--delay", "80", "-o", "news.h", "--depfile",
                               "news.d", "Hi"});
    ASSERT_TRUE(std::holds_alternative<Invocation>(scroll)) << std::get<UsageError>(scroll).message;
    const Invocation &frames = std::get<Invocation>(scroll);
    EXPECT_EQ(frames.command, Command::Scroll);
    EXPECT_EQ(frames.operand, "Hi");
    EXPECT_EQ(frames.font, "/usr/share/fonts/Lat2-VGA8.psf.gz");
    EXPECT_EQ(frames.spacing, 0);
    EXPECT_EQ(frames.modules, 4);
    EXPECT_EQ(frames.step, 2);
    EXPECT_EQ(frames.chain, quillet::ChainStart::Right);
    EXPECT_EQ(frames.delayMs, 80);
    EXPECT_EQ(frames.output, "news.h");
    EXPECT_EQ(frames.depfile, "news.d");
    // The record puts --chain, --delay, --font, --spacing, --modules and --step in that order
    // whatever order they were typed in. It keeps only the base name of the font file while
    // frames.font holds the full path, and it leaves out -o and --depfile.
    EXPECT_EQ(frames.origin.options,
              (std::vector<std::string>{"--format=hex", "--chain=right-first", "--delay=80",
                                        "--font=Lat2-VGA8.psf.gz", "--spacing=0", "--modules=4",
                                        "--step=2"}));
    // std::get is taken directly, so a refusal here throws rather than failing a check. Without
    // these options, font, spacing, output and depfile stay unset, while modules and step default
    // to 1.
    const Invocation defaults = std::get<Invocation>(parse({"scroll", "Hi"}));
    EXPECT_FALSE(defaults.font || defaults.spacing || defaults.output || defaults.depfile);
    EXPECT_EQ(defaults.modules, 1);
    EXPECT_EQ(defaults.step, 1);
    // "-o -" is standard output, as without the option.
    EXPECT_FALSE(std::get<Invocation>(parse({"text", "seg7", "-o", "-", "8"})).output);
}

// The ranges are 1 to 256 for --digits and --modules, 0 to 64 for --spacing and 1 to 65535 for
// --step. --align needs --digits. A --digit-order list of n entries must hold each of 0 to n-1
// once, so 1,1 repeats 1 and misses 0, and must be as long as --digits when both are given.
// --depfile needs -o naming a file, where "-o -" does not count, and the two may not name the same
// file. An empty value for -o, --font or --depfile is refused.
TEST(CommandLine, BoardScrollAndOutputOptionsRefuseWhatTheyCannotTake)
{
    const std::pair<std::vector<std::string_view>, std::string> cases[] = {
        {{"text", "seg7", "--digits", "0", "1"},
         "--digits needs a whole number from 1 to 256, not '0'"},
        {{"text", "seg7", "--digits", "257", "1"},
         "--digits needs a whole number from 1 to 256, not '257'"},
        {{"text", "seg7", "--align", "left", "1"},
         "--align places the text among the --digits N of a board: give --digits too"},
        {{"text", "seg7", "--digits", "4", "--align", "centre", "1"},
         "unknown alignment 'centre' (right or left)"},
        {{"text", "seg7", "--digit-order", "1,1", "1"},
         "--digit-order '1,1': a list of 2 digits holds each of 0 to 1 once: 1 is repeated and 0 "
         "is missing"},
        {{"text", "seg7", "--digits", "4", "--digit-order", "1,0", "12"},
         "--digit-order lists 2 positions, but --digits gives 4"},
        {{"convert", "seg7", "--digits", "4", "1"}, "--digits applies to text only"},
        {{"text", "matrix", "A"},
         "text spells on seg7 or seg14, not on the matrix (scroll draws text on it)"},
        {{"scroll"}, "scroll needs the TEXT to scroll"},
        {{"scroll", "a", "b"}, "unexpected operand 'b'"},
        {{"scroll", "--spacing", "65", "Hi"},
         "--spacing needs a whole number from 0 to 64, not '65'"},
        {{"scroll", "--modules", "0", "Hi"},
         "--modules needs a whole number from 1 to 256, not '0'"},
        {{"scroll", "--modules", "257", "Hi"},
         "--modules needs a whole number from 1 to 256, not '257'"},
        {{"scroll", "--step", "0", "Hi"}, "--step needs a whole number from 1 to 65535, not '0'"},
        {{"scroll", "--font=", "Hi"},
         "--font needs a FILE: a console font (PSF1 or PSF2, gzip or not)"},
        {{"scroll", "--scale", "Hi"}, "--scale applies to image only"},
        {{"scroll", "--wiring", "tm1637", "Hi"}, "tm1637 drives seg7, not matrix"},
        {{"scroll", "--segments", "a,b,c,d,e,f,g,dp", "Hi"},
         "--segments applies to seg7 and seg14 only"},
        {{"image", "--font", "f.psf", "a.png"}, "--font applies to scroll only"},
        {{"text", "seg7", "--depfile", "x.d", "8"},
         "--depfile names the files that -o FILE is made from: give -o FILE too"},
        {{"text", "seg7", "-o", "-", "--depfile", "x.d", "8"},
         "--depfile names the files that -o FILE is made from: give -o FILE too"},
        {{"text", "seg7", "-o", "x.h", "--depfile", "x.h", "8"},
         "--depfile and -o both name 'x.h': the rule would replace the output"},
        {{"text", "seg7", "-o", "", "8"}, "-o needs a FILE to write the output to"},
        {{"text", "seg7", "-o", "x.h", "--depfile=", "8"},
         "--depfile needs a FILE to write the rule to"},
    };
    // ASSERT stops at the first row that parses, before its message is read on the next line.
    for (const auto &[arguments, expected] : cases) {
        const auto parsed = parse(arguments);
        ASSERT_TRUE(std::holds_alternative<UsageError>(parsed)) << joined(arguments);
        EXPECT_EQ(std::get<UsageError>(parsed).message, expected) << joined(arguments);
    }
}
