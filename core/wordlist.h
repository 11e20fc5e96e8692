// Words listed as a sentence lists them, for messages: "a", "a and b", "a, b and c".
#pragma once

#include <string>
#include <string_view>

namespace quillet {

// `words` (any container of strings) joined by commas, the last two by `lastJoin` (" and ", or
// " or " for a choice).
template <typename Words>
std::string listedWords(const Words &words, std::string_view lastJoin = " and ")
{
    std::string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0)
            out += i + 1 == words.size() ? lastJoin : std::string_view(", ");
        out += words[i];
    }
    return out;
}

} // namespace quillet
