// What quillet-mask was asked to do: its command line read by GNU conventions.
#pragma once

#include "core/imagematrix.h"
#include "core/maskformat.h"
#include "core/wiring.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace maskcli {

enum class Command { Convert, Show, Text, Image, Stored, Help, Version };
enum class Display { Seg7, Seg14, Matrix };

struct Invocation {
    Command command = Command::Help;
    Display display = Display::Matrix; // image and stored have no DISPLAY operand
    quillet::OutputFormat format = quillet::OutputFormat::Hex;
    quillet::Wiring wiring;
    std::optional<std::string> cName;   // --c: a C declaration of this name
    bool invert = false;                // image: dark pixels light
    bool scale = false;                 // image: each frame averaged down to one 8x8
    quillet::ChainStart chain = quillet::ChainStart::Left; // image: where each row of modules starts
    std::optional<std::string> operand; // MASK or TEXT; no MASK means standard input
    std::vector<std::string> files;     // image: the FILE operands, frames in that order
};

struct UsageError {
    std::string message;
};

// `arguments` leaves out the program's name. Options may stand anywhere among the operands until
// "--"; long options may be shortened to any unambiguous prefix.
std::variant<Invocation, UsageError> parseCommandLine(std::span<const std::string_view> arguments);

// A C identifier that is no keyword of C (up to C23).
bool isCIdentifier(std::string_view name);

} // namespace maskcli
