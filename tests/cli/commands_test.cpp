// The commands from input to output, message and status, as the program prints them.
#include "cli/commands.h"
#include "cli/terminal.h"
#include "core/maskimport.h"
#include "core/namedwiring.h"

#include <gtest/gtest.h>

#include <vector>

using namespace maskcli;
using namespace quillet;

namespace {

// Parses the words exactly as the program's command line would be parsed, for tests that call a
// command function directly. A UsageError is recorded as a non-fatal failure carrying its message.
// The following std::get then throws std::bad_variant_access, which ends the test.
Invocation invocationOf(std::vector<std::string_view> arguments)
{
    const auto parsed = parseCommandLine(arguments);
    if (const auto *error = std::get_if<UsageError>(&parsed))
        ADD_FAILURE() << error->message;
    return std::get<Invocation>(parsed);
}

// convert, show or text as the program runs them, with `input` as the MASK when none is given.
Outcome run(std::vector<std::string_view> arguments, std::string_view input = "")
{
    const Invocation invocation = invocationOf(arguments);
    // When the command line names no MASK or TEXT, the `input` argument is read instead, trailing
    // line break included. This lets a test feed the operand the way standard input would.
    const std::string_view operand = invocation.operand ? *invocation.operand : input;
    // Only the three commands that take one operand are dispatched here. image and stored need
    // decoded pictures or a preferences record, so their tests call pictureMasks and
    // storedMaskLines directly.
    switch (invocation.command) {
    case Command::Convert:
        return convertMask(invocation, operand);
    case Command::Show:
        // show is always drawn in ASCII art, so expected pictures compare byte for byte whatever
        // the terminal's codeset is.
        return showMask(invocation, operand, ArtStyle::Ascii);
    case Command::Text:
        return spellText(invocation, operand);
    // Any other command is a mistake in the test itself; the empty Outcome returned then fails
    // every later expectation as well.
    default:
        ADD_FAILURE() << "not a command of this helper";
        return {};
    }
}

// Expected error text for a matrix text without exactly seven commas. It is the same in strict and
// lenient reading and ends with a line break.
const std::string kMatrixError =
    "quillet-mask: ERROR - expecting an array of 8 values (separated by commas)\n";

} // namespace

// Strict reading of well-formed masks. A prefix of 0x or h means hex, 0b or b means binary, and
// none means decimal. A space after the prefix, lower-case hex digits and a trailing line break
// are all accepted. Hex output is upper case with two digits per byte.
TEST(Commands, ConvertReadsAsTheEditorAndWritesItsTexts)
{
    // The output width follows the display, not the value. seg14's 32767 prints as four hex
    // digits, 0x7FFF. Binary pads to 8 bits for seg7 and 16 bits for seg14, so 0x4001 becomes
    // 0b0100000000000001. Matrix values split by line breaks are joined again with ", ".
    const std::pair<std::vector<std::string_view>, std::string> cases[] = {
        {{"convert", "seg7", "0x3F"}, "0x3F\n"},
        {{"convert", "seg7", "-f", "bin", "0x3F"}, "0b00111111\n"},
        {{"convert", "seg7", "-f", "dec", "0x3F"}, "63\n"},
        {{"convert", "seg7", "h3F"}, "0x3F\n"},
        {{"convert", "seg7", "b111111"}, "0x3F\n"},
        {{"convert", "seg7", "0x 3F"}, "0x3F\n"},
        {{"convert", "seg7", "0xab"}, "0xAB\n"},
        {{"convert", "seg7", "0x3F\n"}, "0x3F\n"},
        {{"convert", "seg14", "32767"}, "0x7FFF\n"},
        {{"convert", "seg14", "-f", "bin", "0x4001"}, "0b0100000000000001\n"},
        {{"convert", "matrix", "0x00, 0x18, 0x24, 0x42, 0x7E, 0x42, 0x42, 0x00"},
         "0x00, 0x18, 0x24, 0x42, 0x7E, 0x42, 0x42, 0x00\n"},
        {{"convert", "matrix", "0x80,\n0,\n0,\n0,\n0,\n0,\n0,\n0x01\n"},
         "0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01\n"},
    };
    // arguments.back() is the mask text, so a failing case names itself. A success must leave
    // stderr empty and return kDone.
    for (const auto &[arguments, out] : cases) {
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.out, out) << arguments.back();
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(outcome.status, kDone);
    }
}

// With --lenient, every text reads as the editor reads it: nothing is rejected but a matrix
// text without seven commas.
TEST(Commands, LenientConvertReadsExactlyAsTheEditor)
{
    // Worked cases for lenient reading. 0x1FF and 256 clamp to 0xFF. "3F" stops at F and reads 3.
    // "-1" needs "--" before it so it is not taken as an option, and gives 0. In the matrix,
    // "1,2,3,4,5,6,7," still has seven commas, so its empty eighth value is 0, as are the empty
    // and "x" values.
    const std::pair<std::vector<std::string_view>, std::string> cases[] = {
        {{"convert", "seg7", "--lenient", "garbage"}, "0x00\n"},
        {{"convert", "seg7", "--lenient", "0x1FF"}, "0xFF\n"}, // saturates, never wraps
        {{"convert", "seg7", "--lenient", "3F"}, "0x03\n"},    // decimal 3; reading stops at F
        {{"convert", "seg7", "--lenient", "&h3F"}, "0x00\n"},  // a second ampersand: no number
        {{"convert", "seg7", "--lenient", "1e3"}, "0xFF\n"},
        {{"convert", "seg7", "--lenient", "--", "-1"}, "0x00\n"},
        {{"convert", "seg7", "--lenient", ""}, "0x00\n"},
        {{"convert", "seg14", "--lenient", "40000"}, "0x7FFF\n"},
        {{"convert", "matrix", "--lenient", "-f", "dec", "1,2,3,4,5,6,7,"},
         "1, 2, 3, 4, 5, 6, 7, 0\n"},
        {{"convert", "matrix", "--lenient", "1,,x,3F,256,6,7,8"},
         "0x01, 0x00, 0x00, 0x03, 0xFF, 0x06, 0x07, 0x08\n"},
    };
    for (const auto &[arguments, out] : cases) {
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.out, out) << arguments.back();
        EXPECT_EQ(outcome.err, "");
        EXPECT_EQ(outcome.status, kDone);
    }
}

// A script's typo is a failure: no output, a message that quotes it, status 1.
TEST(Commands, ConvertAndShowRejectWhatIsNotWhollyANumber)
{
    // The same texts that lenient reading accepts are rejected in the default strict mode, each
    // with a message that quotes the text and says which rule it breaks. seg14's range stops at
    // 32767, not 65535.
    const std::pair<std::vector<std::string_view>, std::string> cases[] = {
        {{"seg7", "garbage"},
         "quillet-mask: 'garbage' is not a number: a mask is hex (0x3F or h3F), binary (0b111111 "
         "or b111111) or decimal (63)\n"},
        {{"seg7", "0x1FF"},
         "quillet-mask: '0x1FF' is out of range: seg7 takes one number from 0 to 255\n"},
        {{"seg7", "3F"},
         "quillet-mask: '3F' is not wholly a number (a hex value needs 0x or h, as in 0x3F)\n"},
        {{"seg7", "--", "-1"},
         "quillet-mask: '-1' is out of range: seg7 takes one number from 0 to 255\n"},
        {{"seg14", "40000"},
         "quillet-mask: '40000' is out of range: seg14 takes one number from 0 to 32767\n"},
        {{"matrix", "1,2,,4,5,6,7,8"},
         "quillet-mask: matrix value 3 of 8 is empty in '1,2,,4,5,6,7,8'\n"},
        {{"matrix", "0,1,2,3,4,5,6,7,8,9,10,11"},
         "quillet-mask: the matrix takes 8 values separated by commas, not 12: "
         "'0,1,2,3,4,5,6,7,8,9,10,11'\n"},
    };
    for (const auto &[arguments, err] : cases) {
        // Both convert and show are run on every case, and each must give the same message. This
        // checks that the two commands read a MASK the same way.
        for (std::string_view command : {"convert", "show"}) {
            std::vector<std::string_view> line{command};
            line.insert(line.end(), arguments.begin(), arguments.end());
            const Outcome outcome = run(line);
            EXPECT_EQ(outcome.out, "") << command << ' ' << arguments.back();
            EXPECT_EQ(outcome.err, err) << command << ' ' << arguments.back();
            EXPECT_EQ(outcome.status, kRejected) << command << ' ' << arguments.back();
        }
    }
}

TEST(Commands, AMatrixTextWithoutSevenCommasIsRejectedWithTheEditorsText)
{
    // None of these has exactly seven commas: "0" and "" have none, "1,2,3" has two and the
    // trailing comma in the third makes eight. So even --lenient rejects all four.
    for (std::string_view text : {"0", "", "1,2,3,4,5,6,7,8,", "1,2,3"}) {
        for (std::string_view command : {"convert", "show"}) {
            const Outcome outcome = run({command, "matrix", "--lenient", text});
            EXPECT_EQ(outcome.out, "");
            EXPECT_EQ(outcome.err, kMatrixError) << text;
            EXPECT_EQ(outcome.status, kRejected);
        }
    }
}

// Worked wiring cases. With --active-low, 0x3F inverted in 8 bits is 0xC0. With --reverse, 0x01
// mirrored is 0x80. Both together give 0x3F, then 0xFC, then 0x03. On seg14, inversion and
// mirroring span 15 bits: 0 becomes 0x7FFF, and bit 0 moves to bit 14 (0x4000).
TEST(Commands, ConvertWritesTheBoardsWiring)
{
    // For the matrix, --columns turns a full top row into a top bit in every column value, giving
    // 0x80 eight times, and --from-end reverses the order of the eight values. The --segments list
    // reads from the most significant bit. "a,f,b,g,c,dp,d,e" places the lit a, f, b, c, d, e at
    // bits 7, 6, 5, 3, 1, 0, giving 0xEB.
    const std::pair<std::vector<std::string_view>, std::string> cases[] = {
        {{"convert", "seg7", "--active-low", "0x3F"}, "0xC0\n"},
        {{"convert", "seg7", "--reverse", "0x01"}, "0x80\n"},
        {{"convert", "seg7", "--reverse", "--active-low", "0x3F"}, "0x03\n"},
        {{"convert", "seg14", "--active-low", "0"}, "0x7FFF\n"},
        {{"convert", "seg14", "--reverse", "-f", "bin", "1"}, "0b0100000000000000\n"},
        {{"convert", "matrix", "--reverse", "0x80,0,0,0,0,0,0,0"},
         "0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00\n"},
        {{"convert", "matrix", "--columns", "0xFF,0,0,0,0,0,0,0"},
         "0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80\n"},
        // Columns first, then the order within each value, then the levels.
        {{"convert", "matrix", "--active-low", "--reverse", "--columns", "0xFF,0,0,0,0,0,0,0"},
         "0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE, 0xFE\n"},
        {{"convert", "matrix", "--from-end", "0xFF,0,0,0,0,0,0,0x81"},
         "0x81, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF\n"},
        {{"convert", "matrix", "--from-end", "--columns", "0x80,0,0,0,0,0,0,0"},
         "0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80\n"},
        // The chips' orders, and the same order as a list of segments.
        {{"convert", "seg7", "--wiring", "max7219", "0x3F"}, "0x7E\n"},
        {{"convert", "seg7", "--wiring=MAX7219", "-f", "bin", "0x80"}, "0b10000000\n"},
        {{"convert", "seg7", "--segments", "dp,a,b,c,d,e,f,g", "0x3F"}, "0x7E\n"},
        {{"convert", "seg7", "--segments", "a,f,b,g,c,dp,d,e", "0x3F"}, "0xEB\n"},
        {{"convert", "seg7", "--wiring", "tm1637", "0x3F"}, "0x3F\n"},
        {{"convert", "seg14", "--wiring", "ht16k33", "0x0C3F"}, "0x0C3F\n"},
        {{"convert", "seg14", "--segments", "a,b,c,d,e,f,g1,g2,h,j,k,l,m,n,dp", "0x4001"},
         "0x4001\n"},
        {{"convert", "matrix", "--wiring", "ht16k33", "0x40,0x01,0x80,0,0,0,0,0"},
         "0x01, 0x40, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00\n"},
        {{"convert", "matrix", "--wiring", "max7219", "0x40,0x01,0x80,0,0,0,0,0"},
         "0x40, 0x01, 0x80, 0x00, 0x00, 0x00, 0x00, 0x00\n"},
        // The chip's order before --reverse and --active-low: 0x30 mirrored, then inverted.
        {{"convert", "seg7", "--wiring", "max7219", "--reverse", "--active-low", "0x06"}, "0xF3\n"},
    };
    // Only stdout is compared here; the tests above already cover stderr and status for accepted
    // masks.
    for (const auto &[arguments, out] : cases)
        EXPECT_EQ(run(arguments).out, out) << arguments.back();
}

// Converting the board's mask again with the same one option gives the editor's text back.
TEST(Commands, EachWiringOptionAloneUndoesItself)
{
    const std::vector<std::pair<std::string_view, std::string_view>> masks = {
        // None of them reads the same reversed or transposed, so each option changes it.
        {"seg7", "0x3F"},
        {"seg7", "0x06"},
        {"seg7", "0x80"},
        {"seg14", "0x4003"},
        {"seg14", "0x12C0"},
        {"seg14", "0x0C3F"},
        {"matrix", "0x80, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x03"},
        {"matrix", "0xF0, 0x08, 0x04, 0x02, 0x01, 0x00, 0x00, 0x00"},
    };
    for (const auto &[display, mask] : masks) {
        // --active-low and --reverse apply to every display; --columns and --from-end are
        // matrix-only and are added for it alone.
        std::vector<std::string_view> options = {"--active-low", "--reverse"};
        if (display == "matrix") {
            options.push_back("--columns");
            options.push_back("--from-end");
        }
        for (std::string_view option : options) {
            // convert's output ends with a line break; it is cut off so the text can be passed
            // back as a MASK argument.
            const std::string board = run({"convert", display, option, mask}).out;
            const std::string once = board.substr(0, board.size() - 1); // without its line break
            // Converting the board's mask again with the same option must give the plain
            // conversion back, so each option is its own inverse. For example, 0x3F reversed is
            // 0xFC, and reversed again is 0x3F.
            EXPECT_EQ(run({"convert", display, option, once}).out,
                      run({"convert", display, mask}).out)
                << display << ' ' << option << ' ' << mask;
            // The round trip proves nothing if the option left the mask unchanged, so the board
            // mask must differ from the editor's.
            EXPECT_NE(once + '\n', run({"convert", display, mask}).out)
                << "the option changed nothing: " << display << ' ' << option << ' ' << mask;
        }
    }
}

// show, given what convert wrote with the same options, draws what the editor's mask lights: for
// every wiring of every display, with every combination of the switches.
TEST(Commands, ConvertThenShowDrawsTheEditorsPictureInEveryWiring)
{
    // `orders` lists the option words that pick a wiring; the empty list means no wiring option at
    // all. `switches` are combined in every possible subset on top of each order.
    struct Display {
        std::string_view name, mask;
        std::vector<std::vector<std::string_view>> orders; // each wiring's options
        std::vector<std::string_view> switches;
    };
    const Display displays[] = {
        {"seg7",
         "0x4B",
         {{},
          {"--wiring", "editor"},
          {"--wiring", "max7219"},
          {"--wiring", "tm1637"},
          {"--wiring", "ht16k33"},
          {"--segments", "a,f,b,g,c,dp,d,e"}},
         {"--active-low", "--reverse"}},
        {"seg14",
         "0x2D09",
         {{},
          {"--wiring", "editor"},
          {"--wiring", "ht16k33"},
          {"--segments", "a,b,c,d,e,f,g1,g2,h,j,k,l,m,n,dp"}},
         {"--active-low", "--reverse"}},
        {"matrix",
         "0xF0, 0x80, 0xE0, 0x80, 0x80, 0x00, 0x00, 0x01",
         {{}, {"--wiring", "editor"}, {"--wiring", "max7219"}, {"--wiring", "ht16k33"}},
         {"--active-low", "--reverse", "--columns", "--from-end"}},
    };
    int combinations = 0;
    for (const Display &display : displays) {
        // The reference is the ASCII drawing of the editor's mask with no options. Every
        // convert-then-show round trip must reproduce it exactly.
        const std::string picture = run({"show", display.name, display.mask}).out;
        for (const auto &order : display.orders) {
            // Each bit k of flags says whether switches[k] is added. Two switches give 4 subsets
            // per order, and the matrix's four give 16.
            for (unsigned flags = 0; flags < (1u << display.switches.size()); ++flags) {
                std::vector<std::string_view> options = order;
                for (std::size_t k = 0; k < display.switches.size(); ++k)
                    if (flags & (1u << k))
                        options.push_back(display.switches[k]);
                std::vector<std::string_view> convert{"convert", display.name, display.mask};
                convert.insert(convert.end(), options.begin(), options.end());
                const std::string board = run(convert).out;
                ASSERT_FALSE(board.empty());
                // The trailing line break is dropped so the board mask can be handed to show as
                // its operand, followed by the same options convert used.
                const std::string boardMask = board.substr(0, board.size() - 1);
                std::vector<std::string_view> show{"show", display.name, boardMask};
                show.insert(show.end(), options.begin(), options.end());
                // `what` spells out the failing command, so a mismatch reports the board mask and
                // every option in force.
                std::string what = std::string(display.name) + " " + boardMask;
                for (std::string_view option : options)
                    what += " " + std::string(option);
                EXPECT_EQ(run(show).out, picture) << what;
                ++combinations;
            }
        }
    }
    // 6 seg7 orders × 4 + 4 seg14 orders × 4 + 4 matrix orders × 16 gives 24 + 16 + 64 = 104 runs.
    // This confirms that no loop was skipped.
    EXPECT_EQ(combinations, 6 * 4 + 4 * 4 + 4 * 16);
}

// The header comment names the display, the wiring and the format. The include guard is the --c
// name in upper case plus _H. seg7 and matrix use uint8_t, and seg14 uses uint16_t.
TEST(Commands, CDeclarationsUseTheDisplaysTypeAndSayHowTheyWereMade)
{
    // In the max7219 text case, "3.14" gives three values, not four, because the dot sets the dp
    // bit of the digit before it. With dp at bit 7 under that wiring, 3 becomes 0xF9.
    const std::pair<std::vector<std::string_view>, std::string> cases[] = {
        {{"convert", "seg7", "--c", "zero", "0x3F"},
         "/* seg7, wiring editor, --format=hex */\n"
         "#ifndef ZERO_H\n#define ZERO_H\n#include <stdint.h>\n"
         "static const uint8_t zero[] = { 0x3F };\n#endif\n"},
        {{"convert", "seg14", "--c", "all", "-f", "dec", "32767"},
         "/* seg14, wiring editor, --format=dec */\n"
         "#ifndef ALL_H\n#define ALL_H\n#include <stdint.h>\n"
         "static const uint16_t all[] = { 32767 };\n#endif\n"},
        {{"convert", "matrix", "--c", "a", "-f", "bin", "1,0,0,0,0,0,0,128"},
         "/* matrix, wiring editor, --format=bin */\n"
         "#ifndef A_H\n#define A_H\n#include <stdint.h>\n"
         "static const uint8_t a[] = { 0b00000001, 0b00000000, 0b00000000, 0b00000000, "
         "0b00000000, 0b00000000, 0b00000000, 0b10000000 };\n#endif\n"},
        {{"text", "seg7", "--c", "pi", "--wiring", "max7219", "3.14"},
         "/* seg7, wiring max7219, --format=hex */\n"
         "#ifndef PI_H\n#define PI_H\n#include <stdint.h>\n"
         "static const uint8_t pi[] = { 0xF9, 0x30, 0x33 };\n#endif\n"},
        {{"text", "seg14", "--c", "hi", "HI"},
         "/* seg14, wiring editor, --format=hex */\n"
         "#ifndef HI_H\n#define HI_H\n#include <stdint.h>\n"
         "static const uint16_t hi[] = { 0x00F6, 0x1209 };\n#endif\n"},
    };
    for (const auto &[arguments, out] : cases)
        EXPECT_EQ(run(arguments).out, out) << arguments.back();
}

TEST(Commands, ShowReadsItsMaskInTheBoardsWiring)
{
    // Expected ASCII drawing of seg7 0x3F. The mask is reached three other ways below, and each
    // must draw the same picture.
    const std::string zero = run({"show", "seg7", "0x3F"}).out;
    EXPECT_EQ(zero, " -----\n|     |\n|     |\n .....\n|     |\n|     |\n -----  .\n");
    // 0xC0 is 0x3F inverted and 0xFC is 0x3F mirrored, so reading them with the matching option
    // recovers the editor's mask.
    EXPECT_EQ(run({"show", "seg7", "--active-low", "0xC0"}).out, zero);
    EXPECT_EQ(run({"show", "seg7", "--reverse", "0xFC"}).out, zero);
    EXPECT_EQ(run({"show", "seg7"}, "0x3F\n").out, zero); // from standard input

    const std::string a = run({"show", "matrix", "0x00,0x18,0x24,0x42,0x7E,0x42,0x42,0x00"}).out;
    // Each matrix row is 16 characters: eight marks separated by spaces, plus a line break. Row
    // 1's 0x18 lights columns 3 and 4 with '#', counting the most significant bit as the leftmost
    // column.
    EXPECT_EQ(a.substr(0, 32), ". . . . . . . .\n. . . # # . . .\n");
    // The same letter given as column values. Adding --reverse and --active-low turns each column
    // value into its mirror, inverted: 0x1E becomes 0x78, then 0x87, and 0x00 becomes 0xFF.
    EXPECT_EQ(run({"show", "matrix", "--columns", "0x00,0x1E,0x28,0x48,0x48,0x28,0x1E,0x00"}).out,
              a);
    EXPECT_EQ(run({"show", "matrix", "--columns", "--reverse", "--active-low",
                   "0xFF,0x87,0xEB,0xED,0xED,0xEB,0x87,0xFF"})
                  .out,
              a);
}

TEST(Commands, TextSpellsInTheBoardsWiring)
{
    // The dot joins the digit before it, so "3.14" in the editor's wiring gives three values, with
    // 0xCF being 3's 0x4F plus dp's 0x80. With --active-low each is inverted in 8 bits, giving
    // 0x30, 0xF9 and 0x99. The two-byte UTF-8 character in the fourth case counts as one character
    // and one value.
    const std::pair<std::vector<std::string_view>, std::string> cases[] = {
        {{"text", "seg7", "3.14"}, "0xCF, 0x06, 0x66\n"},
        {{"text", "seg7", "--active-low", "3.14"}, "0x30, 0xF9, 0x99\n"},
        {{"text", "seg7", "-f", "bin", "--reverse", "1"}, "0b01100000\n"},
        {{"text", "seg7",
          "25\xC2\xB0"
          "C"},
         "0x5B, 0x6D, 0x63, 0x39\n"},
        {{"text", "seg14", "A."}, "0x40F7\n"},
        {{"text", "seg14", "--active-low", " "}, "0x7FFF\n"},
    };
    for (const auto &[arguments, out] : cases) {
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.out, out) << arguments.back();
        EXPECT_EQ(outcome.status, kDone);
    }
}

TEST(Commands, TextRejectsWhatItCannotSpell)
{
    // Positions count characters, not bytes: the '?' after a two-byte character is at position 2.
    // A character that cannot be printed, like the tab, is named only by its code point. Invalid
    // UTF-8 is reported by byte number instead.
    const std::pair<std::vector<std::string_view>, std::string> cases[] = {
        {{"text", "seg7", "A~"}, "quillet-mask: no seg7 glyph for \"~\" at position 2\n"},
        {{"text", "seg7", "\xC2\xB0?"}, "quillet-mask: no seg7 glyph for \"?\" at position 2\n"},
        {{"text", "seg14", "caf\xC3\xA9"},
         "quillet-mask: no seg14 glyph for \"\xC3\xA9\" (U+00E9) at position 4\n"},
        {{"text", "seg14", "a\tb"}, "quillet-mask: no seg14 glyph for U+0009 at position 2\n"},
        {{"text", "seg7", "AB\xFF"}, "quillet-mask: the text is not valid UTF-8 (byte 3)\n"},
        {{"text", "seg7", ""}, "quillet-mask: the text is empty: there is nothing to spell\n"},
    };
    for (const auto &[arguments, err] : cases) {
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, err);
        EXPECT_EQ(outcome.status, kRejected);
    }
}

TEST(Commands, PicturesBecomeOneLinePerModuleAndFramesAreParagraphs)
{
    // Row 0 comes first, and its most significant bit is the top left pixel. So corners lights the
    // top left and bottom right, and reads the same when transposed: under --columns only the
    // header changes.
    const MatrixRows corners{0x80, 0, 0, 0, 0, 0, 0, 0x01}; // top left and bottom right
    const MatrixRows left{0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
    // pictureMasks takes the parsed options, one list of modules per frame and one delay per
    // frame. It returns the same Outcome the command would print.
    const std::vector<FrameModules> one{{corners}};
    EXPECT_EQ(pictureMasks(invocationOf({"image", "a.png"}), one, {100}).out,
              "0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01\n");
    EXPECT_EQ(
        pictureMasks(invocationOf({"image", "a.png", "--columns", "--c", "p"}), one, {100}).out,
        "/* matrix, wiring editor, --format=hex, --columns */\n"
        "#ifndef P_H\n#define P_H\n#include <stdint.h>\n"
        "static const uint8_t p[] = { 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01 };\n"
        "#endif\n");
    // Several modules or frames are nested arrays, named after the first file by default.
    EXPECT_EQ(pictureMasks(invocationOf({"image", "sign-1.png", "--emit", "c"}),
                           std::vector<FrameModules>{{corners, left}}, {100})
                  .out,
              "/* matrix, wiring editor, --format=hex */\n"
              "#ifndef SIGN_1_H\n#define SIGN_1_H\n#include <stdint.h>\n"
              "#define sign_1_MODULES 2\n"
              "static const uint8_t sign_1[sign_1_MODULES][8] = {\n"
              "    { 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01 },\n"
              "    { 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80 }\n"
              "};\n"
              "#endif\n");
    // In Python, a constant gives the frame and module counts, each frame is a nested list of
    // modules, and the delays follow as a separate list. --name replaces the default name taken
    // from the file. In C, "sign-1.png" becomes sign_1, with the extension dropped and the hyphen
    // made an underscore.
    EXPECT_EQ(pictureMasks(invocationOf({"image", "walk.gif", "--emit", "python", "--name", "walk",
                                         "-f", "dec"}),
                           std::vector<FrameModules>{{corners}, {left}}, {100, 100})
                  .out,
              "# matrix, wiring editor, --format=dec\n"
              "walk_FRAMES = 2\n"
              "walk_MODULES = 1\n"
              "walk = [\n"
              "    [\n"
              "        [128, 0, 0, 0, 0, 0, 0, 1]\n"
              "    ],\n"
              "    [\n"
              "        [128, 128, 128, 128, 128, 128, 128, 128]\n"
              "    ]\n"
              "]\n"
              "walk_DELAYS_MS = [100, 100]\n");

    // Every row in its place.
    EXPECT_EQ(pictureMasks(invocationOf({"image", "a.png", "-f", "dec"}),
                           std::vector<FrameModules>{{MatrixRows{1, 2, 3, 4, 5, 6, 7, 8}}}, {100})
                  .out,
              "1, 2, 3, 4, 5, 6, 7, 8\n");

    // As plain lines, each module is one line and a blank line separates frames. Under --columns,
    // `left` has column 0 fully lit, so it becomes 0xFF followed by zeros.
    const std::vector<FrameModules> twoFramesOfTwo{{corners, left}, {left, corners}};
    EXPECT_EQ(
        pictureMasks(invocationOf({"image", "a.gif", "-f", "dec"}), twoFramesOfTwo, {100, 100}).out,
        "128, 0, 0, 0, 0, 0, 0, 1\n"
        "128, 128, 128, 128, 128, 128, 128, 128\n"
        "\n"
        "128, 128, 128, 128, 128, 128, 128, 128\n"
        "128, 0, 0, 0, 0, 0, 0, 1\n");
    // The wiring applies to every module.
    EXPECT_EQ(
        pictureMasks(invocationOf({"image", "a.gif", "--columns"}), twoFramesOfTwo, {100, 100}).out,
        "0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01\n"
        "0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00\n"
        "\n"
        "0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00\n"
        "0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01\n");
}

// The frames' own delays go beside them; --delay gives every frame one instead. One frame has none.
TEST(Commands, FramesCarryTheirOwnDelaysOrTheOneGiven)
{
    const MatrixRows dot{0x80, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<FrameModules> two{{dot}, {dot}};
    // Finds the JSON line that starts with the "delays_ms" key and returns it up to its line
    // break, or "(none)" when the output has no such key.
    const auto delaysLine = [](const Outcome &outcome) {
        const std::size_t at = outcome.out.find("\"delays_ms\"");
        return at == std::string::npos ? std::string("(none)")
                                       : outcome.out.substr(at, outcome.out.find('\n', at) - at);
    };
    EXPECT_EQ(delaysLine(
                  pictureMasks(invocationOf({"image", "--emit", "json", "a.gif"}), two, {120, 30})),
              "\"delays_ms\": [120, 30]");
    EXPECT_EQ(
        delaysLine(pictureMasks(
            invocationOf({"image", "--emit", "json", "--delay", "500", "a.gif"}), two, {120, 30})),
        "\"delays_ms\": [500, 500]");
    // A single frame writes no delays even when --delay is given, because there is nothing to
    // animate.
    EXPECT_EQ(delaysLine(
                  pictureMasks(invocationOf({"image", "--emit", "json", "--delay", "500", "a.gif"}),
                               std::vector<FrameModules>{{dot}}, {120})),
              "(none)");
}

TEST(Commands, ARefusedPictureNamesItsSizeOrTheLimitItBreaks)
{
    // Builds a PictureModules with the options and feeds blank frames of the given sizes, stopping
    // at the first one refused by acceptsSize or addFrame. It returns the message pictureRejected
    // then writes. The pixel count is multiplied as std::size_t so large sides do not overflow
    // int.
    const auto refusal = [](CutOptions options, std::vector<std::pair<int, int>> frames) {
        PictureModules modules(options);
        for (const auto &[width, height] : frames) {
            const std::vector<Rgba> pixels(std::size_t(width) * std::size_t(height));
            if (!modules.acceptsSize(width, height) || !modules.addFrame(width, height, pixels))
                break;
        }
        const Outcome outcome = pictureRejected("pic.png", modules);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.status, kRejected);
        return outcome.err;
    };
    // 12 is not a multiple of 8, so the 12 x 8 frame cannot be cut into whole 8x8 modules.
    EXPECT_EQ(refusal({}, {{12, 8}}), "quillet-mask: pic.png is 12 x 8 pixels; both sides must "
                                      "be multiples of 8 to cut it into 8x8 modules\n");
    EXPECT_EQ(refusal({.scale = true}, {{32, 8}}),
              "quillet-mask: pic.png is 32 x 8 pixels; --scale reduces square pictures only\n");
    EXPECT_EQ(refusal({.scale = true}, {{100, 50}}),
              "quillet-mask: pic.png is 100 x 50 pixels; --scale reduces square pictures only\n");
    // What --scale needs, not what cutting into modules would.
    EXPECT_EQ(refusal({.scale = true}, {{100, 100}}),
              "quillet-mask: pic.png is 100 x 100 pixels; --scale averages it by blocks of whole "
              "pixels, so its side must be a multiple of 8\n");
    // The second frame is refused against the first frame's size, and the message quotes both
    // sizes.
    EXPECT_EQ(refusal({}, {{16, 8}, {8, 8}}),
              "quillet-mask: pic.png is 8 x 8 pixels, but the frames before it are 16 x 8 "
              "pixels: every frame must be the same size\n");
    EXPECT_EQ(refusal({}, {{100000, 1}}), "quillet-mask: pic.png is 100000 x 1 pixels; a side "
                                          "may be at most 16384 pixels\n");
    // Each side here is within 16384, but 16384 × 2048 is 33554432 pixels, twice the 16777216
    // allowed in one frame.
    EXPECT_EQ(refusal({}, {{16384, 2048}}),
              "quillet-mask: pic.png is 16384 x 2048 pixels; a frame may hold at most 16777216 "
              "pixels\n");
    // The file name "-" is reported as standard input.
    EXPECT_EQ(unreadablePicture("-", "Unsupported image format").err,
              "quillet-mask: cannot read standard input: Unsupported image format\n");
}

TEST(Commands, StoredPrintsOneLinePerDisplayAsTheEditorReadsThem)
{
    // The editor stores each mask as decimal text; the matrix stores eight values separated by ",
    // ".
    StoredMasks stored;
    stored.path = "/home/u/.local/share/Tovarin/Quillet.preferences";
    stored.mask(quillet::Display::Seg7) = "129";
    stored.mask(quillet::Display::Seg14) = "32767";
    stored.mask(quillet::Display::Matrix) = "0, 24, 36, 66, 126, 66, 66, 0";
    const Outcome plain = storedMaskLines(invocationOf({"stored"}), stored);
    // Each display gets a line in the default hex format: 129 becomes 0x81, and the matrix's 0,
    // 24, 36 become 0x00, 0x18, 0x24.
    EXPECT_EQ(plain.out, "seg7: 0x81\nseg14: 0x7FFF\n"
                         "matrix: 0x00, 0x18, 0x24, 0x42, 0x7E, 0x42, 0x42, 0x00\n");
    EXPECT_EQ(plain.status, kDone);
    // With --c, each display gets its own guarded declaration named after the --c name plus _seg7,
    // _seg14 or _matrix. The element type follows each display.
    EXPECT_EQ(storedMaskLines(invocationOf({"stored", "--c", "saved", "-f", "dec"}), stored).out,
              "/* seg7, wiring editor, --format=dec */\n"
              "#ifndef SAVED_SEG7_H\n#define SAVED_SEG7_H\n#include <stdint.h>\n"
              "static const uint8_t saved_seg7[] = { 129 };\n#endif\n"
              "/* seg14, wiring editor, --format=dec */\n"
              "#ifndef SAVED_SEG14_H\n#define SAVED_SEG14_H\n#include <stdint.h>\n"
              "static const uint16_t saved_seg14[] = { 32767 };\n#endif\n"
              "/* matrix, wiring editor, --format=dec */\n"
              "#ifndef SAVED_MATRIX_H\n#define SAVED_MATRIX_H\n#include <stdint.h>\n"
              "static const uint8_t saved_matrix[] = { 0, 24, 36, 66, 126, 66, 66, 0 };\n#endif\n");
    // Without --name, the Python arrays are called masks_ plus the display.
    EXPECT_EQ(storedMaskLines(invocationOf({"stored", "--emit", "python"}), stored).out,
              "# seg7, wiring editor, --format=hex\n"
              "masks_seg7 = [0x81]\n"
              "# seg14, wiring editor, --format=hex\n"
              "masks_seg14 = [0x7FFF]\n"
              "# matrix, wiring editor, --format=hex\n"
              "masks_matrix = [0x00, 0x18, 0x24, 0x42, 0x7E, 0x42, 0x42, 0x00]\n");
    // JSON: one array of the three objects.
    const std::string json =
        storedMaskLines(invocationOf({"stored", "--emit", "json"}), stored).out;
    // Each object carries its array's name.
    EXPECT_TRUE(json.starts_with("[\n{\n  \"name\": \"masks_seg7\",\n  \"display\": ")) << json;
    // In the JSON objects, masks are written as plain numbers, such as [129] for seg7, even though
    // the default format is hex.
    EXPECT_NE(json.find("\"name\": \"masks_matrix\",\n"), std::string::npos) << json;
    EXPECT_EQ(json.substr(json.size() - 6), "]\n}\n]\n") << json;
    EXPECT_NE(json.find("\"masks\": [129]\n},\n{"), std::string::npos) << json;
    // --columns changes only the matrix. --active-low inverts 0x81 to 0x7E and seg14's 0x7FFF to
    // 0x0000. The matrix letter's column values are inverted too: 0x1E becomes 0xE1 and 0x28
    // becomes 0xD7.
    EXPECT_EQ(storedMaskLines(invocationOf({"stored", "--active-low", "--columns"}), stored).out,
              "seg7: 0x7E\nseg14: 0x0000\n"
              "matrix: 0xFF, 0xE1, 0xD7, 0xB7, 0xB7, 0xD7, 0xE1, 0xFF\n");

    // A hand-edited file reads as the editor would read it.
    stored.mask(quillet::Display::Seg7) = "0x3F";
    stored.mask(quillet::Display::Seg14) = "hello";
    stored.mask(quillet::Display::Matrix) = "0";
    // One rejected mask does not stop the others. seg7 and seg14 still print, and the matrix's
    // "0", which has no commas, is reported on stderr with status kRejected.
    const Outcome odd = storedMaskLines(invocationOf({"stored"}), stored);
    EXPECT_EQ(odd.out, "seg7: 0x3F\nseg14: 0x000E\n"); // "&hello": hex e, then a stop
    EXPECT_EQ(odd.err, "quillet-mask: the stored matrix mask in " + stored.path +
                           " is rejected: " + quillet::kMatrixImportError + "\n");
    EXPECT_EQ(odd.status, kRejected);
}

TEST(Commands, StoredSaysWhichFileItLookedAt)
{
    const std::string path = "/home/u/.local/share/Tovarin/Quillet.preferences";
    using Status = StoredMasks::Status;
    // Each case pairs a StoredMasks aggregate with the expected message. The fields are the
    // status, the path, the reader's error text, a flag and the masks. With the flag true,
    // "database is locked" is reported as a file that stayed locked.
    struct Case {
        StoredMasks stored;
        std::string err;
    };
    const Case cases[] = {
        {{Status::NoFile, path, "", false, {}},
         "quillet-mask: no preferences file at " + path + "\n"},
        {{Status::Read, path, "", false, {}},
         "quillet-mask: no stored masks in " + path + "\n"},
        {{Status::Unreadable, path, "file is not a database", false, {}},
         "quillet-mask: cannot read the preferences file " + path + ": file is not a database\n"},
        {{Status::Unreadable, path, "database is locked", true, {}},
         "quillet-mask: the preferences file " + path + " stayed locked by another program\n"},
        {{Status::NoDataFolder, "", "", false, {}},
         "quillet-mask: cannot tell the user's data folder, where the editor keeps its "
         "preferences\n"},
    };
    // Every failure to find or read the file writes nothing to stdout and returns kRejected.
    for (const Case &c : cases) {
        const Outcome outcome = storedMaskLines(invocationOf({"stored"}), c.stored);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(outcome.status, kRejected);
    }

    // Only seg7 holds a mask, so seg7's line still prints while each missing mask is reported on
    // its own stderr line. The status is still kRejected.
    StoredMasks partial{Status::Read, path, "", false, "6", {}, {}};
    const Outcome outcome = storedMaskLines(invocationOf({"stored"}), partial);
    EXPECT_EQ(outcome.out, "seg7: 0x06\n");
    EXPECT_EQ(outcome.err, "quillet-mask: no stored seg14 mask in " + path +
                               "\nquillet-mask: no stored matrix mask in " + path + "\n");
    EXPECT_EQ(outcome.status, kRejected);
}

TEST(Commands, UsageErrorsPointToTheHelp)
{
    // usageOutcome writes the message, then a line pointing to --help, and returns kUsageError
    // with empty stdout.
    const Outcome outcome =
        usageOutcome({"missing command (convert, show, text, image or stored)"});
    EXPECT_EQ(outcome.err, "quillet-mask: missing command (convert, show, text, image or stored)\n"
                           "quillet-mask: try 'quillet-mask --help' for more\n");
    EXPECT_EQ(outcome.status, kUsageError);
    EXPECT_EQ(outcome.out, "");
}

TEST(Commands, HelpShowsEveryCommandAndOptionWithAnExample)
{
    const std::string help = helpOutcome().out;
    for (std::string_view item :
         {"convert DISPLAY [MASK]", "show DISPLAY [MASK]", "text DISPLAY TEXT", "image FILE...",
          "stored", "-f, --format=FORMAT", "--wiring=NAME", "--segments=LIST", "--emit=LANGUAGE",
          "--name=NAME", "--c=NAME", "--progmem", "--active-low", "--reverse", "--columns",
          "--from-end", "--lenient", "--invert", "--chain=ORDER", "--scale", "-h, --help",
          "--version"}) {
        // Each option or command must appear in the help text.
        const std::size_t at = help.find(item);
        ASSERT_NE(at, std::string::npos) << item;
        // The line after the item's description holds an example of it.
        const std::size_t example = help.find("quillet-mask ", at);
        ASSERT_NE(example, std::string::npos) << item;
        // An example line starting with "quillet-mask " must follow within 260 characters, so a
        // long description cannot push the example past the next item.
        EXPECT_LT(help.substr(at, example - at).size(), 260u) << item;
    }
    // "quillet-mask (Quillet) " is 23 characters, the program name and package before the version
    // number.
    EXPECT_EQ(versionOutcome().out.substr(0, 23), "quillet-mask (Quillet) ");
}

// The help says what --lenient still rejects, and what it reads.
TEST(Commands, TheHelpIsTrueAboutLenient)
{
    const std::string help = helpOutcome().out;
    // Both phrases are checked so the help cannot claim more than lenient reading does. The runs
    // below repeat what it does accept and reject.
    EXPECT_EQ(help.find("never rejected"), std::string::npos);
    EXPECT_NE(help.find("only a matrix without eight values is still rejected"), std::string::npos);
    // "1,2" arrives through the input argument, since the command line names no MASK, and has one
    // comma, so lenient reading still rejects it.
    EXPECT_EQ(run({"convert", "matrix", "--lenient"}, "1,2").status, kRejected);
    EXPECT_EQ(run({"convert", "seg7", "--lenient", "garbage"}).out, "0x00\n");
    EXPECT_EQ(run({"convert", "seg7", "--lenient", "0x1FF"}).out, "0xFF\n");
    EXPECT_EQ(run({"convert", "seg7", "--lenient", "3F"}).out, "0x03\n");
}

// The help's table of wirings is written from the table the program converts with.
TEST(Commands, HelpListsEveryWiringWithItsBitOrders)
{
    const std::string help = helpOutcome().out;
    // Each named wiring's rows start on a new line with two spaces, its name and a space. Only the
    // displays the wiring defines are looked for, within the next 300 characters.
    for (const quillet::NamedWiring &named : quillet::kNamedWirings) {
        const std::size_t at = help.find("\n  " + std::string(named.name) + " ");
        ASSERT_NE(at, std::string::npos) << named.name;
        const std::string_view rows = std::string_view(help).substr(at, 300);
        if (named.seg7) {
            EXPECT_NE(rows.find("seg7    " + quillet::segmentNames(*named.seg7)), rows.npos);
        }
        if (named.seg14) {
            EXPECT_NE(rows.find("seg14   " + quillet::segmentNames(*named.seg14)), rows.npos);
        }
        if (named.matrix) {
            EXPECT_NE(rows.find("matrix  " + quillet::columnNames(*named.matrix)), rows.npos);
        }
    }
    // Checks the exact layout for one wiring: the name is padded to a column, and the seg7 row
    // lists segments from the most significant bit.
    EXPECT_NE(help.find("  max7219  no-decode mode\n           seg7    dp a b c d e f g\n"),
              std::string::npos);
}

TEST(Terminal, UnicodeArtOnlyForAUtf8Codeset)
{
    // Only UTF-8 picks Unicode art, matched regardless of case and with or without the hyphen. The
    // empty codeset and UTF-16 both fall back to ASCII.
    const std::pair<std::string_view, ArtStyle> cases[] = {
        {"UTF-8", ArtStyle::Unicode},    {"utf8", ArtStyle::Unicode},
        {"Utf-8", ArtStyle::Unicode},    {"ANSI_X3.4-1968", ArtStyle::Ascii},
        {"ISO-8859-1", ArtStyle::Ascii}, {"", ArtStyle::Ascii},
        {"UTF-16", ArtStyle::Ascii},
    };
    for (const auto &[codeset, style] : cases)
        EXPECT_EQ(artStyleForCodeset(codeset), style) << codeset;
}
