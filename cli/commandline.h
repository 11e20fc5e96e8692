// What quillet-mask was asked to do: its command line read by GNU conventions.
#pragma once

#include "core/digitstring.h"
#include "core/displaymodel.h"
#include "core/imagematrix.h"
#include "core/maskformat.h"
#include "core/sourcecode.h"
#include "core/wiring.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace maskcli {

enum class Command { Convert, Show, Text, Image, Stored, Scroll, Help, Version };
using quillet::Display;

struct Invocation {
    Command command = Command::Help;
    Display display = Display::Matrix; // image and stored have no DISPLAY operand
    quillet::OutputFormat format = quillet::OutputFormat::Hex;
    quillet::Wiring wiring;
    // The wiring's name and the options the values follow, as source code records them.
    quillet::MaskOrigin origin{"editor", {"--format=hex"}};
    std::optional<quillet::Language> language; // --emit or --c: source code, not bare values
    std::string name;                          // --name or --c; empty: the command's own
    bool progmem = false;                      // --progmem: C in AVR's program memory
    bool invert = false;                       // image: dark pixels light
    bool scale = false;                        // image: each frame averaged down to one 8x8
    quillet::ChainStart chain = quillet::ChainStart::Left; // image, scroll: a row's first module
    std::optional<int> delayMs;        // --delay: every frame's delay, instead of the pictures' own
    bool lenient = false;              // convert and show: MASK read as the editor reads it
    bool frames = false;               // stored: the matrix's frames, as image writes frames
    quillet::DigitBoard board;         // text: --digits, --align, --digit-order, the wiring's colon
    std::optional<std::string> font;   // scroll --font: a console font instead of the built-in
    std::optional<int> spacing;        // scroll: blank columns between glyphs; the font's own
    int modules = 1;                   // scroll: the display's width in modules
    int step = 1;                      // scroll: columns the text moves from frame to frame
    std::optional<std::string> output; // -o: the file the output replaces, not standard output
    std::optional<std::string> depfile; // --depfile: a Make rule of the files the output needs
    std::optional<std::string> operand; // MASK or TEXT; no MASK means standard input
    std::vector<std::string> files;     // image: the FILE operands, frames in that order
};

struct UsageError {
    std::string message;
};

// `arguments` leaves out the program's name. Options (optiontable.h) may stand anywhere among the
// operands until "--"; long options may be shortened to any unambiguous prefix.
std::variant<Invocation, UsageError> parseCommandLine(std::span<const std::string_view> arguments);

} // namespace maskcli
