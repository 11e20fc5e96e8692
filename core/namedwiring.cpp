// Looking up the table of named wirings.
#include "core/namedwiring.h"

#include "core/wordlist.h"

#include <algorithm>
#include <vector>

namespace quillet {

const NamedWiring *namedWiring(std::string_view name)
{
    // Scans the table in order, comparing names without regard to ASCII letter case, so "TM1637"
    // finds the tm1637 row.
    const auto row =
        std::find_if(kNamedWirings.begin(), kNamedWirings.end(), [name](const NamedWiring &w) {
            return equalsIgnoringAsciiCase(name, w.name);
        });
    // The pointer refers into the constexpr table, so it stays valid for the whole run.
    return row == kNamedWirings.end() ? nullptr : &*row;
}

std::string namedWiringNames()
{
    std::vector<std::string_view> names;
    for (const NamedWiring &named : kNamedWirings)
        names.push_back(named.name);
    return listedWords(names, " or ");
}

std::string colonWiringNames()
{
    std::vector<std::string_view> names;
    for (const NamedWiring &named : kNamedWirings)
        if (named.colon.kind != ColonWiring::Kind::None)
            names.push_back(named.name);
    return listedWords(names, " or ");
}

bool drives(const NamedWiring &named, Display display)
{
    switch (display) {
    case Display::Seg7:
        return named.seg7.has_value();
    case Display::Seg14:
        return named.seg14.has_value();
    case Display::Matrix:
        return named.matrix.has_value();
    }
    // Reached only for a value outside the three enumerators.
    return false;
}

std::string drivenDisplays(const NamedWiring &named)
{
    std::vector<std::string_view> displays;
    // Displays are listed in kDisplays order.
    for (const Display display : kDisplays) {
        if (drives(named, display))
            displays.push_back(displayName(display));
    }
    return listedWords(displays);
}

Wiring withOrdersOf(const NamedWiring &named, Wiring wiring)
{
    // value_or keeps the given order wherever the row has none, so tm1637 replaces only the seg7
    // order.
    wiring.seg7 = named.seg7.value_or(wiring.seg7);
    wiring.seg14 = named.seg14.value_or(wiring.seg14);
    wiring.matrix = named.matrix.value_or(wiring.matrix);
    return wiring;
}

} // namespace quillet
