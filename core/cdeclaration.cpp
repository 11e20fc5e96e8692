// The declarations' shape follows what firmware authors paste: const data, the fixed-width type
// of the display's mask, the values in the output format the user chose.
#include "core/cdeclaration.h"

#include <algorithm>
#include <array>

namespace quillet {

// Only the Seg14 display needs more than eight bits a value; every other display, the matrix
// included, uses uint8_t.
std::string_view cElementType(Display display)
{
    return display == Display::Seg14 ? "uint16_t" : "uint8_t";
}

// For the matrix with name "face" and values "0x3C, 0x42" the result is "static const uint8_t
// face[] = { 0x3C, 0x42 };" followed by a line break; name and values are inserted as given,
// unchecked.
std::string cDeclaration(Display display, std::string_view name, std::string_view values)
{
    std::string out = "static const ";
    out += cElementType(display);
    out += ' ';
    out += name;
    out += "[] = { ";
    out += values;
    out += " };\n";
    return out;
}

// The name passes only if it is spelled as a C identifier from ASCII letters, digits and
// underscores and is not on the keyword list below; the check is case-sensitive, so "Int" or "INT"
// pass while "int" does not.
bool isCIdentifier(std::string_view name)
{
    // The keywords of C up to C23, those added by C23 (such as true, false, nullptr, constexpr,
    // typeof) included, along with the underscore spellings of the older standards; the list is
    // searched in order, not by lookup, so its order does not matter.
    static constexpr auto kKeywords = std::to_array<std::string_view>({"alignas",
                                                                       "alignof",
                                                                       "asm",
                                                                       "auto",
                                                                       "bool",
                                                                       "break",
                                                                       "case",
                                                                       "char",
                                                                       "const",
                                                                       "constexpr",
                                                                       "continue",
                                                                       "default",
                                                                       "do",
                                                                       "double",
                                                                       "else",
                                                                       "enum",
                                                                       "extern",
                                                                       "false",
                                                                       "float",
                                                                       "for",
                                                                       "goto",
                                                                       "if",
                                                                       "inline",
                                                                       "int",
                                                                       "long",
                                                                       "nullptr",
                                                                       "register",
                                                                       "restrict",
                                                                       "return",
                                                                       "short",
                                                                       "signed",
                                                                       "sizeof",
                                                                       "static",
                                                                       "static_assert",
                                                                       "struct",
                                                                       "switch",
                                                                       "thread_local",
                                                                       "true",
                                                                       "typedef",
                                                                       "typeof",
                                                                       "typeof_unqual",
                                                                       "union",
                                                                       "unsigned",
                                                                       "void",
                                                                       "volatile",
                                                                       "while",
                                                                       "_Alignas",
                                                                       "_Alignof",
                                                                       "_Atomic",
                                                                       "_BitInt",
                                                                       "_Bool",
                                                                       "_Complex",
                                                                       "_Decimal128",
                                                                       "_Decimal32",
                                                                       "_Decimal64",
                                                                       "_Generic",
                                                                       "_Imaginary",
                                                                       "_Noreturn",
                                                                       "_Static_assert",
                                                                       "_Thread_local"});
    // The underscore counts as a letter, so "_frame" and "__x" are accepted as long as they are
    // not listed keywords.
    const auto isLetter = [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_';
    };
    // Only ASCII digits; other characters, non-ASCII letters included, make the name fail.
    const auto isDigit = [](char ch) { return ch >= '0' && ch <= '9'; };
    // An empty name, or one that begins with a digit such as "8x8", is rejected before the
    // character scan.
    if (name.empty() || !isLetter(name.front()))
        return false;
    // Any character outside letters, digits and underscore, a space or a hyphen for instance,
    // rejects the name.
    if (!std::all_of(name.begin(), name.end(),
                     [&](char ch) { return isLetter(ch) || isDigit(ch); }))
        return false;
    // Checked last, so a keyword is refused only once it has passed as an identifier; "while"
    // fails here and "while2" passes.
    return std::find(kKeywords.begin(), kKeywords.end(), name) == kKeywords.end();
}

} // namespace quillet
