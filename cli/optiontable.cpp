// Each option's row and the function that stores or checks its value. A function sees only its
// own value, with the command and its operands already known; rules about several options
// together (--c against --emit, --wiring against --segments) are kept in commandline.cpp.
#include "cli/optiontable.h"

#include "cli/commandtable.h"
#include "cli/optionvalues.h"
#include "core/asciicase.h"
#include "core/picturemodules.h"
#include "core/wordlist.h"

#include <algorithm>
#include <array>

namespace maskcli {

namespace {

using quillet::lowerAscii;

// A default Applies has no commands and `except` set, so `to` is true for every command: "every
// command but none".
constexpr Applies kEveryCommand{};
// The options that shape written values mean nothing to show.
constexpr Applies kWritten = Applies::allBut({Command::Show}, "it draws the mask");
// onlyTo clears `except`, so `to` is true only for the commands listed.
constexpr Applies kImageOnly = Applies::onlyTo({Command::Image});
constexpr Applies kFrames = Applies::onlyTo({Command::Image, Command::Scroll});
constexpr Applies kTextOnly = Applies::onlyTo({Command::Text});
constexpr Applies kScrollOnly = Applies::onlyTo({Command::Scroll});

// The limits of the numbers that shape a board or a scroll.
constexpr long long kMostSpacing = 64;
// The upper bounds that --modules and --step pass to invocationNumber.
constexpr long long kMostModules = 256;
constexpr long long kLongestStep = 65535;

// The value is compared in lower case, so "HEX" and "hex" both choose Hex; anything else is a
// usage error that lists the three names. This function records nothing.
std::optional<UsageError> format(const OptionRow &, std::string_view value, OptionRequest &request)
{
    const std::string lower = lowerAscii(value);
    for (const auto format :
         {quillet::OutputFormat::Bin, quillet::OutputFormat::Hex, quillet::OutputFormat::Dec}) {
        if (lower == outputFormatName(format)) {
            request.invocation.format = format;
            return std::nullopt;
        }
    }
    return unknownValue("format", value, "bin, hex or dec");
}

// The name is stored as given and not checked or recorded here; it is resolved against the display
// once every option is in.
std::optional<UsageError> wiring(const OptionRow &, std::string_view value, OptionRequest &request)
{
    request.wiring.name = std::string(value);
    return std::nullopt;
}

// The list is stored as text for the display to read later, and recorded with its row's order, 1.
std::optional<UsageError> segments(const OptionRow &row, std::string_view value,
                                   OptionRequest &request)
{
    request.wiring.segments = std::string(value);
    request.record(row, value);
    return std::nullopt;
}

// The switches of the wiring: each sets its flag and is recorded.
template <bool WiringOptions::*flag>
std::optional<UsageError> wiringSwitch(const OptionRow &row, std::string_view,
                                       OptionRequest &request)
{
    // One instance for each flag of WiringOptions, taken as a member pointer; a switch's value is
    // empty and ignored.
    request.wiring.*flag = true;
    request.record(row);
    return std::nullopt;
}

// The text is kept beside the language it names; a name that languageNamed does not know leaves
// the language empty and becomes a usage error listing the four languages.
std::optional<UsageError> emit(const OptionRow &, std::string_view value, OptionRequest &request)
{
    request.emit = std::string(value);
    request.invocation.language = quillet::languageNamed(value);
    if (!request.invocation.language)
        return unknownValue("language", value, "c, python, rust or json");
    return std::nullopt;
}

std::optional<UsageError> name(const OptionRow &, std::string_view value, OptionRequest &request)
{
    request.name = std::string(value);
    return std::nullopt;
}

// Only the name is stored; what --c means beside --emit and --name is settled once every option is
// in.
std::optional<UsageError> cName(const OptionRow &, std::string_view value, OptionRequest &request)
{
    request.cName = std::string(value);
    return std::nullopt;
}

// Not recorded: its row has record order 0.
std::optional<UsageError> progmem(const OptionRow &, std::string_view, OptionRequest &request)
{
    request.invocation.progmem = true;
    return std::nullopt;
}

// The switches that go straight to the invocation, each recorded.
template <bool Invocation::*flag>
std::optional<UsageError> invocationSwitch(const OptionRow &row, std::string_view,
                                           OptionRequest &request)
{
    // Like wiringSwitch, but for the invocation's own flags, e.g. --lenient, --invert and --scale.
    request.invocation.*flag = true;
    request.record(row);
    return std::nullopt;
}

std::optional<UsageError> chain(const OptionRow &row, std::string_view value,
                                OptionRequest &request)
{
    // Only right-first is recorded, and in lower case, so "Right-First" is listed as
    // "--chain=right-first".
    const std::string lower = lowerAscii(value);
    if (lower == "left-first") {
        request.invocation.chain = quillet::ChainStart::Left;
    } else if (lower == "right-first") {
        request.invocation.chain = quillet::ChainStart::Right;
        request.record(row, lower); // the default goes without saying
    } else {
        return unknownValue("chain order", value, "left-first or right-first");
    }
    return std::nullopt;
}

// A whole number from `lowest` to `highest`, recorded as given among the options.
std::variant<int, UsageError> recordedNumber(const OptionRow &row, std::string_view value,
                                             long long lowest, long long highest,
                                             OptionRequest &request)
{
    // wholeNumber gives either the number within the bounds or the usage error, which is passed on
    // unchanged.
    const auto number = wholeNumber(row.name, value, lowest, highest);
    if (const auto *error = std::get_if<UsageError>(&number))
        return *error;
    // Every bound used in this file fits an int (the largest is 65535), so the conversion keeps
    // the value.
    const int read = int(std::get<long long>(number));
    // The record holds the number as read, rewritten in decimal, not the text given.
    request.record(row, std::to_string(read));
    return read;
}

// The whole numbers that go straight to the invocation, each recorded.
template <auto field, long long lowest, long long highest>
std::optional<UsageError> invocationNumber(const OptionRow &row, std::string_view value,
                                           OptionRequest &request)
{
    // The member and its bounds are template arguments, so each row gets its own instance matching
    // OptionFunction; e.g. --spacing accepts 0 to 64 and stores to Invocation::spacing.
    const auto number = recordedNumber(row, value, lowest, highest, request);
    if (const auto *error = std::get_if<UsageError>(&number))
        return *error;
    request.invocation.*field = std::get<int>(number);
    return std::nullopt;
}

// The count goes into the board inside the invocation, which a member pointer of Invocation cannot
// reach, so it has a function of its own.
std::optional<UsageError> digits(const OptionRow &row, std::string_view value,
                                 OptionRequest &request)
{
    const auto number = recordedNumber(row, value, 1, quillet::kMostDigits, request);
    if (const auto *error = std::get_if<UsageError>(&number))
        return *error;
    request.invocation.board.digits = std::get<int>(number);
    return std::nullopt;
}

std::optional<UsageError> align(const OptionRow &row, std::string_view value,
                                OptionRequest &request)
{
    // As with chain: only left, the value that differs from the default, is recorded.
    const std::string lower = lowerAscii(value);
    if (lower == "right") {
        request.invocation.board.alignment = quillet::Alignment::Right;
    } else if (lower == "left") {
        request.invocation.board.alignment = quillet::Alignment::Left;
        request.record(row, lower); // the default goes without saying
    } else {
        return unknownValue("alignment", value, "right or left");
    }
    return std::nullopt;
}

std::optional<UsageError> digitOrder(const OptionRow &row, std::string_view value,
                                     OptionRequest &request)
{
    // readDigitOrder gives either the order or a reason it cannot be read; the reason becomes a
    // usage error that quotes the value.
    auto order = quillet::readDigitOrder(value);
    if (const auto *problem = std::get_if<std::string>(&order))
        return UsageError{"--digit-order " + quoted(value) + ": " + *problem};
    request.invocation.board.order = std::move(std::get<quillet::DigitOrder>(order));
    // A reversing order is recorded as the word "reverse"; any other order as the text given.
    request.record(row, request.invocation.board.order->reverse ? "reverse" : value);
    return std::nullopt;
}

// The font's file name, without its folder, is what the record needs to name it.
std::optional<UsageError> font(const OptionRow &row, std::string_view value, OptionRequest &request)
{
    // An empty value is rejected here, since it names no file.
    if (value.empty())
        return UsageError{"--font needs a FILE: a console font (PSF1 or PSF2, gzip or not)"};
    request.invocation.font = std::string(value);
    // rfind gives npos when there is no '/', and npos + 1 wraps to 0, so a bare name is kept
    // whole; "/usr/share/consolefonts/Lat2-VGA8.psf.gz" is recorded as "Lat2-VGA8.psf.gz".
    request.record(row, value.substr(value.rfind('/') + 1));
    return std::nullopt;
}

// The file that takes the output, "-" being standard output as without the option.
std::optional<UsageError> output(const OptionRow &, std::string_view value, OptionRequest &request)
{
    if (value.empty())
        return UsageError{"-o needs a FILE to write the output to"};
    // "-" leaves the output unset, the same as giving no -o.
    if (value != "-")
        request.invocation.output = std::string(value);
    return std::nullopt;
}

std::optional<UsageError> depfile(const OptionRow &, std::string_view value, OptionRequest &request)
{
    if (value.empty())
        return UsageError{"--depfile needs a FILE to write the rule to"};
    // Neither this nor the output is recorded: neither shapes the values.
    request.invocation.depfile = std::string(value);
    return std::nullopt;
}

// Chooses what stored reads; it shapes no value, so the record leaves it out.
std::optional<UsageError> frames(const OptionRow &, std::string_view, OptionRequest &request)
{
    request.invocation.frames = true;
    return std::nullopt;
}

// --help and --version only choose the command; their rows are marked alone.
template <Command command>
std::optional<UsageError> runs(const OptionRow &, std::string_view, OptionRequest &request)
{
    request.invocation.command = command;
    return std::nullopt;
}

// A row's fields, in order: long name, short letter, argument, commands, help, function, record
// order and alone. The record orders 1 to 17 set the order in which recorded() lists the options,
// whatever their order on the command line; rows left at 0 are not listed there.
constexpr std::array kOptions{
    OptionRow{"format", 'f', "FORMAT", kWritten,
              "bin, hex (the default) or dec, as the editor writes them\n"
              "$ quillet-mask convert seg14 --format=bin 0x7FFF",
              format},
    OptionRow{"wiring", 0, "NAME", kEveryCommand,
              "the bit order of a board driven by a chip: editor (the\n"
              "default), max7219, tm1637 or ht16k33 (table below)\n"
              "$ quillet-mask text seg7 --wiring max7219 0",
              wiring},
    OptionRow{"segments", 0, "LIST", kEveryCommand,
              "any other digit: its segments from the most significant\n"
              "bit down, comma-separated, each once (seg7: a b c d e\n"
              "f g dp; seg14: a to f, g1 g2 h j k l m n dp)\n"
              "$ quillet-mask convert seg7 --segments dp,a,b,c,d,e,f,g 0x3F",
              segments, 1},
    OptionRow{"active-low", 0, "", kEveryCommand,
              "for boards that light with a 0 (common anode): every\n"
              "bit of the display's width inverted (15 on seg14)\n"
              "$ quillet-mask convert seg7 --active-low 0x3F",
              wiringSwitch<&WiringOptions::activeLow>, 5},
    OptionRow{"reverse", 0, "", kEveryCommand,
              "the bit order reversed within that width: seg7 bit 0\n"
              "<-> bit 7, seg14 bit 0 <-> bit 14; on the matrix the\n"
              "left column becomes bit 0\n"
              "$ quillet-mask convert matrix --reverse 0x80,0,0,0,0,0,0,0",
              wiringSwitch<&WiringOptions::reverse>, 4},
    OptionRow{"columns", 0, "", kEveryCommand,
              "matrix only: eight column values, left column first,\n"
              "with the top row as bit 7\n"
              "$ quillet-mask image --columns arrow.png",
              wiringSwitch<&WiringOptions::columns>, 2},
    OptionRow{"from-end", 0, "", kEveryCommand,
              "matrix only: the eight values from the other end, the\n"
              "bottom row first (with --columns the right column)\n"
              "$ quillet-mask convert matrix --from-end 0x80,0,0,0,0,0,0,0",
              wiringSwitch<&WiringOptions::fromEnd>, 3},
    OptionRow{"emit", 0, "LANGUAGE", kWritten,
              "source code instead of the bare values: c, python,\n"
              "rust or json (see \"Source code\" below)\n"
              "$ quillet-mask text seg7 --emit python 0123",
              emit},
    OptionRow{"name", 0, "NAME", kWritten,
              "the name of --emit's array: masks, or the name of\n"
              "image's first FILE; stored adds _seg7, _seg14, _matrix\n"
              "$ quillet-mask text seg7 --emit rust --name DIGITS 0123",
              name},
    OptionRow{"c", 0, "NAME", kWritten,
              "short for --emit c --name NAME\n"
              "$ quillet-mask text seg14 --c greeting HELLO",
              cName},
    OptionRow{"progmem", 0, "", kWritten,
              "C only: the arrays in program memory (PROGMEM) on AVR\n"
              "and the ESP cores, with pgm_read_byte and pgm_read_word\n"
              "defined where a platform has none\n"
              "$ quillet-mask text seg7 --c digits --progmem 0123",
              progmem},
    OptionRow{"digits", 0, "N", kTextOnly,
              "text only: exactly N masks for a board of N digits,\n"
              "the text right-aligned with unlit digits before it;\n"
              "text longer than N digits is rejected\n"
              "$ quillet-mask text seg7 --digits 4 42",
              digits, 11},
    OptionRow{"align", 0, "SIDE", kTextOnly,
              "text only: right (the default) or left, the side of\n"
              "the --digits that the text keeps to\n"
              "$ quillet-mask text seg7 --digits 4 --align left 42",
              align, 12},
    OptionRow{"digit-order", 0, "ORDER", kTextOnly,
              "text only: reverse (MAX7219, digit 0 at the right),\n"
              "or the digits' positions from 0 at the left in the\n"
              "board's order (2,1,0,5,4,3 for a 6-digit TM1637)\n"
              "$ quillet-mask text seg7 --digits 6 --digit-order 2,1,0,5,4,3 123456",
              digitOrder, 13},
    OptionRow{"lenient", 0, "", Applies::onlyTo({Command::Convert, Command::Show}),
              "convert and show: MASK read as the editor reads it:\n"
              "\"garbage\" is 0, 0x1FF 0xFF, 3F 3, an empty value 0;\n"
              "only a matrix without eight values is still rejected\n"
              "$ quillet-mask convert seg7 --lenient 0x1FF",
              invocationSwitch<&Invocation::lenient>, 9},
    OptionRow{"frames", 0, "", Applies::onlyTo({Command::Stored}),
              "stored only: the matrix's frames instead of the three\n"
              "masks, as image writes the frames of an animation\n"
              "(with --emit, each frame's delay too)\n"
              "$ quillet-mask stored --frames --c walk",
              frames},
    OptionRow{"invert", 0, "", kImageOnly,
              "image only: dark pixels light instead of bright ones\n"
              "$ quillet-mask image --invert glyph.png",
              invocationSwitch<&Invocation::invert>, 6},
    OptionRow{"chain", 0, "ORDER", kFrames,
              "image and scroll: where each row of modules starts,\n"
              "for the order the modules are chained in: left-first\n"
              "(the default) or right-first\n"
              "$ quillet-mask image --chain right-first banner.png",
              chain, 8},
    OptionRow{"scale", 0, "", kImageOnly,
              "image only: each frame, square, averaged by blocks\n"
              "down to one 8x8 instead of cut into modules\n"
              "$ quillet-mask image --scale photo64.png",
              invocationSwitch<&Invocation::scale>, 7},
    OptionRow{"delay", 0, "MS", kFrames,
              "image and scroll: each frame's delay in ms, 10 to\n"
              "65535, written beside the frames by --emit instead of\n"
              "a GIF's own (a still picture's: 100, scroll's: 50)\n"
              "$ quillet-mask image --delay 250 --emit c a.png b.png",
              invocationNumber<&Invocation::delayMs, quillet::kShortestFrameDelayMs,
                               quillet::kLongestFrameDelayMs>,
              10},
    OptionRow{"font", 0, "FILE", kScrollOnly,
              "scroll only: a Linux console font (PSF1 or PSF2, gzip\n"
              "or not) of at most 8 rows instead of the built-in one\n"
              "$ quillet-mask scroll --font /usr/share/consolefonts/Lat2-VGA8.psf.gz Hi",
              font, 14},
    OptionRow{"spacing", 0, "N", kScrollOnly,
              "scroll only: N blank columns between glyphs, 0 to 64;\n"
              "by default 1 with the built-in font, 0 with a console\n"
              "font, whose glyphs hold their own\n"
              "$ quillet-mask scroll --spacing 2 Hi",
              invocationNumber<&Invocation::spacing, 0, kMostSpacing>, 15},
    OptionRow{"modules", 0, "N", kScrollOnly,
              "scroll only: the display is N modules wide, 1 (the\n"
              "default) to 256\n"
              "$ quillet-mask scroll --modules 4 --wiring max7219 Hello",
              invocationNumber<&Invocation::modules, 1, kMostModules>, 16},
    OptionRow{"step", 0, "N", kScrollOnly,
              "scroll only: the columns the text moves from one frame\n"
              "to the next, 1 (the default) to 65535\n"
              "$ quillet-mask scroll --step 2 Hi",
              invocationNumber<&Invocation::step, 1, kLongestStep>, 17},
    OptionRow{"output", 'o', "FILE", kEveryCommand,
              "the output into FILE instead of standard output,\n"
              "written whole or not at all, and not touched when it\n"
              "would not change (so nothing that includes it rebuilds)\n"
              "$ quillet-mask text seg7 --c digits -o digits.h 0123",
              output},
    OptionRow{"depfile", 0, "FILE", kEveryCommand,
              "with -o: a Make rule in FILE naming every file read,\n"
              "for make and ninja to rebuild the output when one of\n"
              "them changes\n"
              "$ quillet-mask image --c logo -o logo.h --depfile logo.d logo.png",
              depfile},
    OptionRow{"help", 'h', "", kEveryCommand,
              "this help\n"
              "$ quillet-mask --help",
              runs<Command::Help>, 0, true},
    OptionRow{"version", 0, "", kEveryCommand,
              "the version\n"
              "$ quillet-mask --version",
              runs<Command::Version>, 0, true},
};

// "image", "convert and show", "convert, show and text": the commands in the table's order.
std::string commandList(const Applies &applies, bool wanted)
{
    // Names the commands for which `to` equals `wanted`, in commandTable's order; listedWords
    // joins them.
    std::vector<std::string_view> names;
    for (const CommandRow &row : commandTable()) {
        if (applies.to(row.command) == wanted)
            names.push_back(row.name);
    }
    return quillet::listedWords(names);
}

} // namespace

// onlyTo gives "applies to ... only" with the commands that take the option; allBut names the
// refused ones and adds the reason if there is one, so --emit on show reads "--emit does not apply
// to show: it draws the mask".
std::string Applies::refusal(std::string_view option) const
{
    std::string message = "--" + std::string(option);
    if (!except)
        return message + " applies to " + commandList(*this, true) + " only";
    message += " does not apply to " + commandList(*this, false);
    if (!why.empty())
        message += ": " + std::string(why);
    return message;
}

bool OptionRequest::gave(std::string_view option) const
{
    // A linear search over the long names given on the line; a name given twice is still found.
    return std::find(given.begin(), given.end(), option) != given.end();
}

void OptionRequest::record(const OptionRow &row)
{
    // The row's record order is stored with the word, so recorded() can sort by it later.
    records.emplace_back(row.recordOrder, "--" + std::string(row.name));
}

void OptionRequest::record(const OptionRow &row, std::string_view value)
{
    records.emplace_back(row.recordOrder, "--" + std::string(row.name) + "=" + std::string(value));
}

std::vector<std::string> OptionRequest::recorded() const
{
    // The records are sorted in a copy, so recorded() stays const; the sort is stable, so words
    // with the same order keep the order they were recorded in. --reverse (4) given before
    // --columns (2) is still listed as "--columns", "--reverse".
    std::vector<std::pair<int, std::string>> sorted = records;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<std::string> words;
    for (auto &[order, word] : sorted)
        words.push_back(std::move(word));
    return words;
}

// The span covers the static array, so it stays valid for as long as the program runs.
std::span<const OptionRow> optionTable()
{
    return kOptions;
}

} // namespace maskcli
