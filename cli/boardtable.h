// The boards people buy, and what quillet-mask needs to write for each: one table that --help
// lists and the tests check against the manual page and run.
#pragma once

#include <span>
#include <string_view>

namespace maskcli {

struct BoardRow {
    std::string_view board;   // the board, or the library call, as its users know it
    std::string_view use;     // the options it needs and what else to know, line by line
    std::string_view example; // a command for it, after "quillet-mask "
};

// In the order --help lists them.
std::span<const BoardRow> boardTable();

} // namespace maskcli
