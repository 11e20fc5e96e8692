// ASCII letter case, for the names users type (displays, wirings, formats, languages, options)
// and the keys the preferences file keeps: no locale, and nothing beyond A to Z changes.
#pragma once

#include <string>
#include <string_view>

namespace quillet {

constexpr char lowerAscii(char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; }
constexpr char upperAscii(char ch) { return ch >= 'a' && ch <= 'z' ? char(ch - 'a' + 'A') : ch; }

inline std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    for (char &ch : out)
        ch = lowerAscii(ch);
    return out;
}

inline std::string upperAscii(std::string_view text)
{
    std::string out(text);
    for (char &ch : out)
        ch = upperAscii(ch);
    return out;
}

// Whether the two are the same but for the case of their ASCII letters.
constexpr bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i]))
            return false;
    }
    return true;
}

} // namespace quillet
