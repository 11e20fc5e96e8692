// Usage messages quote what the user typed, so that blanks and empty values show.
#include "cli/optionvalues.h"

#include <charconv>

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

std::variant<long long, UsageError> wholeNumber(std::string_view option, std::string_view value,
                                                long long lowest, long long highest)
{
    // Digits alone: from_chars would take a minus sign, and a value too large fails it too.
    unsigned long long number = 0;
    const char *end = value.data() + value.size();
    const auto [stop, problem] = std::from_chars(value.data(), end, number);
    const bool digits =
        !value.empty() && value.front() != '-' && stop == end && problem == std::errc();
    if (digits && number >= static_cast<unsigned long long>(lowest) &&
        number <= static_cast<unsigned long long>(highest))
        return static_cast<long long>(number);
    return UsageError{"--" + std::string(option) + " needs a whole number from " +
                      std::to_string(lowest) + " to " + std::to_string(highest) + ", not " +
                      quoted(value)};
}

} // namespace maskcli
