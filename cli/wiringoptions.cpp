// Every rule about which wiring option fits which display is here, so that the messages that
// name them stay together.
#include "cli/wiringoptions.h"

#include "core/namedwiring.h"

#include <algorithm>
#include <vector>

namespace maskcli {

namespace {

using quillet::NamedWiring;

// Image and scroll write only the matrix, stored writes all three displays, and every other
// command writes the one display it was given.
std::vector<Display> displaysWritten(Command command, Display display)
{
    switch (command) {
    case Command::Image:
    case Command::Scroll:
        return {Display::Matrix};
    case Command::Stored:
        return {Display::Seg7, Display::Seg14, Display::Matrix};
    default:
        return {display};
    }
}

// The first display in the list that the named wiring does not drive becomes the error, and an
// empty list passes. For example, stored with a wiring that drives only seg7 fails on seg14, with
// the note that stored writes every display.
std::optional<UsageError> checkDrives(const NamedWiring &named,
                                      const std::vector<Display> &displays, Command command)
{
    for (const Display display : displays) {
        if (quillet::drives(named, display))
            continue;
        return UsageError{std::string(named.name) + " drives " + quillet::drivenDisplays(named) +
                          ", not " + std::string(quillet::displayName(display)) +
                          (command == Command::Stored ? " (stored writes every display)" : "")};
    }
    return std::nullopt;
}

} // namespace

std::variant<quillet::Wiring, UsageError> wiringFromOptions(const WiringOptions &options,
                                                            Command command, Display display)
{
    const std::vector<Display> displays = displaysWritten(command, display);
    // Matrix-only options are allowed whenever the matrix is among the written displays, so they
    // pass for stored as well as for the matrix commands.
    const bool hasMatrix =
        std::find(displays.begin(), displays.end(), Display::Matrix) != displays.end();
    if (options.columns && !hasMatrix)
        return UsageError{"--columns applies to the matrix only"};
    if (options.fromEnd && !hasMatrix)
        return UsageError{command == Command::Text
                              ? "--from-end applies to the matrix only; the order of a board's "
                                "digits is --digit-order (reverse, or a list)"
                              : "--from-end applies to the matrix only"};

    // The flags are set from the options first. A named wiring's orders are then laid on this
    // wiring by withOrdersOf, which is given it.
    quillet::Wiring wiring{.activeLow = options.activeLow,
                           .reverse = options.reverse,
                           .columns = options.columns,
                           .fromEnd = options.fromEnd};
    // The clash is checked before the name is looked up, so it is reported even when the name is
    // unknown.
    if (options.name && options.segments)
        return UsageError{"--wiring and --segments both give the bit order: use one of them"};
    if (options.name) {
        const NamedWiring *named = quillet::namedWiring(*options.name);
        if (!named)
            return UsageError{"unknown wiring '" + *options.name + "' (" +
                              quillet::namedWiringNames() + ")"};
        if (auto notDriven = checkDrives(*named, displays, command))
            return *notDriven;
        wiring = quillet::withOrdersOf(*named, wiring);
    }
    if (options.segments) {
        // The segment order is accepted only when exactly one segment display is written. Stored,
        // which writes three, is refused, and so is the matrix.
        if (displays.size() != 1 || hasMatrix)
            return UsageError{"--segments applies to seg7 and seg14 only"};
        // Seg7 reads a seg7 order, and any other single display that is not the matrix reads a
        // seg14 order. The reader fills the matching field of the wiring and returns a problem
        // text when the list is bad.
        const auto problem = display == Display::Seg7
                                 ? quillet::readSeg7Order(*options.segments, wiring.seg7)
                                 : quillet::readSeg14Order(*options.segments, wiring.seg14);
        if (problem)
            return UsageError{"--segments: " + *problem};
    }
    return wiring;
}

} // namespace maskcli
