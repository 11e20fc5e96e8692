// Display names as users type them.
#include "core/display.h"

#include "core/asciicase.h"

namespace quillet {

std::optional<Display> displayNamed(std::string_view name)
{
    for (const DisplayFacts &facts : kDisplayFacts) {
        if (equalsIgnoringAsciiCase(name, facts.name) ||
            equalsIgnoringAsciiCase(name, facts.shortName))
            return facts.display;
    }
    return std::nullopt;
}

} // namespace quillet
