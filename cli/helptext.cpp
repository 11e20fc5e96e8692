// One example per command and option: the help is where users look first, and an example
// answers the question of the exact form faster than a description.
#include "cli/helptext.h"

#include "cli/commandtable.h"
#include "quilletconfig.h"

#include <algorithm>

namespace maskcli {

namespace {

constexpr std::size_t kDescriptionColumn = 26;

constexpr char kIntroduction[] = R"(Usage: quillet-mask COMMAND [OPTION]... [OPERAND]...
The masks of Quillet's LED displays for scripts and build files, in the
editor's bit layout or in your board's wiring: seg7 (the editor's D1: segments
A to G and the point, bit 0 = A), seg14 (D2: fifteen segments) and the 8x8
matrix (eight row values, top row first, the left column as bit 7).

)";

constexpr char kOperandsAndOptions[] = R"(
DISPLAY is seg7, seg14 or matrix (or d1, d2, mt). MASK is read exactly as the
editor reads a typed or pasted mask: 0x3F, h3F, 0b00111111, b111111 and 63
alike, and the matrix as eight values separated by commas. Without MASK, or
with "-", it is read from standard input; so is FILE when it is "-".

Options:
  -f, --format=FORMAT  bin, hex (the default) or dec, as the editor writes them
    $ quillet-mask convert seg14 --format=bin 0x7FFF
      --c=NAME         a C declaration instead of the bare list:
                       static const uint8_t NAME[] = { ... };
                       (uint16_t on seg14); stored declares NAME_seg7,
                       NAME_seg14 and NAME_matrix
    $ quillet-mask text seg14 --c greeting HELLO
      --active-low     for boards that light with a 0 (common anode): every
                       bit of the display's width inverted (15 on seg14)
    $ quillet-mask convert seg7 --active-low 0x3F
      --reverse        the bit order reversed within that width: seg7 bit 0
                       <-> bit 7, seg14 bit 0 <-> bit 14; on the matrix the
                       left column becomes bit 0
    $ quillet-mask convert matrix --reverse 0x80,0,0,0,0,0,0,0
      --columns        matrix only: eight column values, left column first,
                       with the top row as bit 7
    $ quillet-mask image --columns arrow.png
      --invert         image only: dark pixels light instead of bright ones
    $ quillet-mask image --invert glyph.png
      --chain=ORDER    image only: where each row of modules starts, for the
                       order the modules are chained in: left-first (the
                       default) or right-first
    $ quillet-mask image --chain right-first banner32x8.png
      --scale          image only: each frame, square, averaged by blocks
                       down to one 8x8 instead of cut into modules
    $ quillet-mask image --scale photo64.png
  -h, --help           this help
    $ quillet-mask --help
      --version        the version
    $ quillet-mask --version

The wiring options apply in this order: --columns, then --reverse, then
--active-low. convert, text, image and stored write in that wiring; show reads
its MASK in it, so "quillet-mask show seg7 --active-low 0xC0" draws a 0. Each
option alone is its own inverse: convert run again with that one option gives
back the editor's layout.

A MASK or TEXT that begins with "-" goes after "--":
    $ quillet-mask text seg7 -- -12
Exit status: 0 when done, 1 when the input is rejected, 2 for a usage error.
)";

// Each command's usage, its description beside it and its example below.
std::string commandsSection()
{
    std::string out = "Commands:\n";
    for (const CommandRow &row : commandTable()) {
        std::string usage = "  " + std::string(row.name);
        if (!row.operands.empty())
            usage += " " + std::string(row.operands);
        std::string_view help = row.help;
        bool first = true;
        while (!help.empty()) {
            const std::size_t end = help.find('\n');
            const std::string_view line = help.substr(0, end);
            help = end == std::string_view::npos ? std::string_view() : help.substr(end + 1);
            if (line.starts_with("$ ")) {
                out += "    " + std::string(line) + '\n';
                continue;
            }
            // The usage on the first line only, with at least two blanks before the description.
            const std::string lead = first ? usage : std::string();
            const std::size_t blanks = std::max<std::size_t>(
                2, kDescriptionColumn - std::min(lead.size(), kDescriptionColumn));
            out += lead + std::string(blanks, ' ') + std::string(line) + '\n';
            first = false;
        }
    }
    return out;
}

} // namespace

std::string helpText()
{
    return kIntroduction + commandsSection() + kOperandsAndOptions;
}

std::string versionText()
{
    using namespace quillet::config;
    return std::string("quillet-mask (") + kProgramName + ") " + kVersion + '\n' + kRightsNotice +
           '\n';
}

} // namespace maskcli
