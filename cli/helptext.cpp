// One example per command and option: the help is where users look first, and an example
// answers the question of the exact form faster than a description.
#include "cli/helptext.h"

#include "cli/boardtable.h"
#include "cli/commandtable.h"
#include "cli/optiontable.h"
#include "core/namedwiring.h"
#include "quilletconfig.h"

#include <algorithm>

namespace maskcli {

namespace {

// The columns where each section's descriptions begin; a usage that reaches its column or goes
// past it gets two blanks instead, so that description starts further right (see described).
constexpr std::size_t kCommandDescriptionColumn = 26;
constexpr std::size_t kOptionDescriptionColumn = 23;
constexpr std::size_t kBoardDescriptionColumn = 40;
// Each wiring's name is padded to this width before its note, and its display rows are indented by
// the same width, so the notes and the display names start in one column.
constexpr std::size_t kWiringNameWidth = 9;    // "ht16k33" and two blanks
// Display names are padded to this width, so every row's bit names start eight columns after the
// display name's column.
constexpr std::size_t kWiringDisplayWidth = 8; // "matrix" and two blanks

// It ends with a blank line, so "Commands:" follows it after one empty line.
constexpr char kIntroduction[] = R"(Usage: quillet-mask COMMAND [OPTION]... [OPERAND]...
The masks of Quillet's LED displays for scripts and build files, in the
editor's bit layout or in your board's wiring: seg7 (the editor's D1: segments
A to G and the point, bit 0 = A), seg14 (D2: fifteen segments) and the 8x8
matrix (eight row values, top row first, the left column as bit 7).

)";

// The leading line break leaves a blank line after the last command, since commandsSection ends
// each row with a line break.
constexpr char kOperands[] = R"(
DISPLAY is seg7, seg14 or matrix (or d1, d2, mt). MASK is normalised as the
editor normalises a typed or pasted mask: 0x3F, h3F, 0b00111111, b111111, 63
and 0x 3F alike, and the matrix as eight values separated by commas. Each value
must then be wholly one number within the display's range (0 to 255, seg14 0 to
32767; blanks and line breaks around it are fine); anything else is rejected
with a message, so that a typo never passes for a mask. Without MASK, or with
"-", it is read from standard input; so is FILE when it is "-".

)";

// Its leading line break leaves a blank line after the options, as kOperands does after the
// commands.
constexpr char kSourceCode[] = R"(
Source code (--emit): a comment line (in JSON, the fields "display", "wiring"
and "options") records how the values were made; JSON names the array in
"name". A list of masks is NAME[N]; image writes NAME[MODULES][8] for one frame
of several modules and NAME[FRAMES][MODULES][8] for several frames, with
NAME_MODULES and NAME_FRAMES beside them (one module of one frame stays a list
of eight), and each frame's delay in milliseconds as NAME_DELAYS_MS[FRAMES] (in
JSON, "delays_ms"). C is a header of its own: uint8_t, or uint16_t on seg14,
from <stdint.h>, and an include guard NAME_H; it compiles as C99 and C++.
Python suits MicroPython too. C, Python and Rust hold 16 values a line at most.
    $ quillet-mask text seg7 --c digits 01
    /* seg7, wiring editor, --format=hex */
    #ifndef DIGITS_H
    #define DIGITS_H
    #include <stdint.h>
    static const uint8_t digits[] = { 0x3F, 0x06 };
    #endif
    $ quillet-mask text seg7 --emit python --name digits 01
    # seg7, wiring editor, --format=hex
    digits = [0x3F, 0x06]
    $ quillet-mask text seg7 --emit rust --name DIGITS 01
    // seg7, wiring editor, --format=hex
    pub const DIGITS: [u8; 2] = [0x3F, 0x06];
    $ quillet-mask text seg7 --emit json 01
    { "name": "masks", "display": "seg7", "wiring": "editor",
      "options": ["--format=hex"], "masks": [63, 6] }   (over several lines)
)";

// It follows boardsSection and closes the help, so its first line break sets it off from the last
// board's example.
constexpr char kWiringOrderAndStatus[] = R"(
The wiring options apply in this order: --columns, then --from-end, then the
bit order of --wiring or --segments, then --reverse, then --active-low.
convert, text, image and stored write in that wiring; show reads its MASK in
it, so "quillet-mask show seg7 --active-low 0xC0" draws a 0. --columns,
--reverse and --from-end, alone or together, give the eight ways a matrix
module can be turned or mirrored. Each of these switches and --active-low alone
is its own inverse: convert run again with it gives back the editor's layout.

A MASK or TEXT that begins with "-" goes after "--":
    $ quillet-mask text seg7 -- -12
Exit status: 0 when done, 1 when the input is rejected, 2 for a usage error.
)";

// A row's help: its usage on the first line with the description beside it from `column` on
// (at least two blanks after the usage), the description's further lines below it, and each
// example ("$ ...") indented by four blanks.
std::string described(std::string_view usage, std::string_view help, std::size_t column)
{
    // The help is split at each '\n'; a final line without a line break is taken whole, and a
    // trailing line break adds no empty line, because help is then empty and the loop stops.
    std::string out;
    bool first = true;
    while (!help.empty()) {
        const std::size_t end = help.find('\n');
        const std::string_view line = help.substr(0, end);
        help = end == std::string_view::npos ? std::string_view() : help.substr(end + 1);
        // Example lines neither take the usage nor clear `first`, so the usage always goes on the
        // first descriptive line.
        if (line.starts_with("$ ")) {
            out += "    " + std::string(line) + '\n';
            continue;
        }
        // With column 26, a usage of 10 characters gets 16 blanks and its description starts at
        // column 26; a usage of 30 gets min(30, 26) = 26, which leaves 0, raised to 2 blanks.
        // Later lines have no usage and get all 26 blanks.
        const std::string lead = first ? std::string(usage) : std::string();
        // std::min keeps the unsigned subtraction from going below zero when the usage is longer
        // than the column.
        const std::size_t blanks = std::max<std::size_t>(2, column - std::min(lead.size(), column));
        out += lead + std::string(blanks, ' ') + std::string(line) + '\n';
        first = false;
    }
    return out;
}

// Each command's usage is its name, then its operands if it has any, indented by two blanks.
std::string commandsSection()
{
    std::string out = "Commands:\n";
    for (const CommandRow &row : commandTable()) {
        // Built up in place: GCC 12 at -O3 warns falsely (-Wrestrict) about " " + std::string(...).
        std::string usage = "  ";
        usage += row.name;
        if (!row.operands.empty()) {
            usage += ' ';
            usage += row.operands;
        }
        out += described(usage, row.help, kCommandDescriptionColumn);
    }
    return out;
}

// "  -f, --format=FORMAT", "      --reverse": the short form, if any, before the long one.
std::string optionsSection()
{
    std::string out = "Options:\n";
    for (const OptionRow &row : optionTable()) {
        // "  -f, " is six characters, the same as the six blanks, so every "--" starts in one
        // column whether or not the option has a short form.
        std::string usage = row.letter != 0 ? std::string("  -") + row.letter + ", " : "      ";
        usage += "--";
        usage += row.name;
        // A switch has no argument, so it shows only "--name"; an option with a value shows
        // "--name=ARGUMENT", e.g. "--format=FORMAT".
        if (row.takesValue()) {
            usage += '=';
            usage += row.argument;
        }
        out += described(usage, row.help, kOptionDescriptionColumn);
    }
    return out;
}

// Each board, what it needs beside it, and its example below.
std::string boardsSection()
{
    // The leading line break separates this section from the sentence about the matrix's values
    // that comes before it.
    std::string out = "\nBoards, and what their libraries want:\n";
    for (const BoardRow &row : boardTable()) {
        std::string help(row.use);
        // Put on a line of its own after the use, the example gets the four-blank indent that
        // described gives every "$ " line.
        help += "\n$ quillet-mask ";
        help += row.example;
        out += described("  " + std::string(row.board), help, kBoardDescriptionColumn);
    }
    return out;
}

// Puts `indent` before each line and ends each line with a line break, including a last line that
// had none; a trailing line break adds no empty line.
std::string indented(std::string_view lines, std::string_view indent)
{
    std::string out;
    while (!lines.empty()) {
        const std::size_t end = lines.find('\n');
        out += std::string(indent) + std::string(lines.substr(0, end)) + '\n';
        lines = end == std::string_view::npos ? std::string_view() : lines.substr(end + 1);
    }
    return out;
}

} // namespace

std::string wiringsTable()
{
    std::string out;
    // Writes one display's row: blanks up to the notes' column, the display name padded to
    // kWiringDisplayWidth, then its bit names.
    const auto row = [&out](std::string_view display, const std::string &bits) {
        out += std::string(kWiringNameWidth, ' ') + std::string(display) +
               std::string(kWiringDisplayWidth - display.size(), ' ') + bits + '\n';
    };
    // Each named wiring gets a line with its name and note, then one row for each display it
    // defines.
    for (const quillet::NamedWiring &named : quillet::kNamedWirings) {
        out += std::string(named.name) + std::string(kWiringNameWidth - named.name.size(), ' ') +
               std::string(named.note) + '\n';
        // A display the wiring does not define has no bit order here, so it gets no row.
        if (named.seg7)
            row("seg7", quillet::segmentNames(*named.seg7));
        if (named.seg14)
            row("seg14", quillet::segmentNames(*named.seg14));
        if (named.matrix)
            row("matrix", quillet::columnNames(*named.matrix));
    }
    return out;
}

// The sections in the order --help shows them; the wiring table gets two more blanks of indent so
// it sits under its heading.
std::string helpText()
{
    return kIntroduction + commandsSection() + kOperands + optionsSection() + kSourceCode +
           "\nWirings (--wiring=NAME), each value's bits from the most significant down:\n" +
           indented(wiringsTable(), "  ") +
           "The matrix's values are its rows, top row first; x0 is its left column.\n" +
           boardsSection() + kWiringOrderAndStatus;
}

// One line "quillet-mask (PROGRAM) VERSION", then the rights notice on a line of its own.
std::string versionText()
{
    using namespace quillet::config;
    return std::string("quillet-mask (") + kProgramName + ") " + kVersion + '\n' + kRightsNotice +
           '\n';
}

} // namespace maskcli
