// Usage messages quote what the user typed, so that blanks and empty values show.
#include "cli/optionvalues.h"

namespace maskcli {

// Built up in place: GCC 12 at -O3 warns falsely (-Wrestrict) about "'" + std::string(...).
std::string quoted(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out += '\'';
    out += text;
    out += '\'';
    return out;
}

UsageError unknownValue(std::string_view what, std::string_view value, std::string_view choices)
{
    std::string message = "unknown ";
    message += what;
    message += ' ';
    message += quoted(value);
    message += " (";
    message += choices;
    message += ')';
    return {message};
}

} // namespace maskcli
