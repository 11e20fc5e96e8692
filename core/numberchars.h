// The characters of a number in mask text, one definition for the lenient reader and the strict
// one, so that both skip the same white space and read the same digits.
#pragma once

namespace quillet::numberchars {

// The white space the number reader skips before a number.
constexpr bool isSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

constexpr bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// 0 to 15 for 0-9, a-f and A-F; -1 for anything else.
constexpr int hexDigitValue(char ch)
{
    if (isDigit(ch))
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

} // namespace quillet::numberchars
