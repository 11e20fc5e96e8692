// What quillet-mask was asked to do: its command line read by GNU conventions.
#pragma once

#include "core/cdeclaration.h"
#include "core/displaymodel.h"
#include "core/maskformat.h"
#include "core/wiring.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace maskcli {

enum class Command { Convert, Show, Text, Image, Stored, Help, Version };
using quillet::Display;
using quillet::isCIdentifier;

struct Invocation {
    Command command = Command::Help;
    Display display = Display::Matrix; // image and stored have no DISPLAY operand
    quillet::OutputFormat format = quillet::OutputFormat::Hex;
    quillet::Wiring wiring;
    std::optional<std::string> cName;   // --c: a C declaration of this name
    bool invert = false;                // image: dark pixels light
    bool lenient = false;               // convert and show: MASK read as the editor reads it
    std::optional<std::string> operand; // MASK, TEXT or FILE; no MASK means standard input
};

struct UsageError {
    std::string message;
};

// `arguments` leaves out the program's name. Options may stand anywhere among the operands until
// "--"; long options may be shortened to any unambiguous prefix.
std::variant<Invocation, UsageError> parseCommandLine(std::span<const std::string_view> arguments);

} // namespace maskcli
