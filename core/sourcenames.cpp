// Each language's reserved words as its own reference lists them, so that a list can be checked
// against its source; a word several languages keep is named with all of them.
#include "core/sourcenames.h"

#include "core/wordlist.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace quillet {

namespace {

// C23 (6.4.1), with the spellings of earlier standards.
constexpr auto kC = std::to_array<std::string_view>({
    "alignas",
    "alignof",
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
    "_Thread_local",
});

// C++23 ([lex.key], and the alternative tokens of [lex.digraph]).
constexpr auto kCpp = std::to_array<std::string_view>({
    "alignas",       "alignof",     "asm",       "auto",      "bool",         "break",
    "case",          "catch",       "char",      "char8_t",   "char16_t",     "char32_t",
    "class",         "concept",     "const",     "consteval", "constexpr",    "constinit",
    "const_cast",    "continue",    "co_await",  "co_return", "co_yield",     "decltype",
    "default",       "delete",      "do",        "double",    "dynamic_cast", "else",
    "enum",          "explicit",    "export",    "extern",    "false",        "float",
    "for",           "friend",      "goto",      "if",        "inline",       "int",
    "long",          "mutable",     "namespace", "new",       "noexcept",     "nullptr",
    "operator",      "private",     "protected", "public",    "register",     "reinterpret_cast",
    "requires",      "return",      "short",     "signed",    "sizeof",       "static",
    "static_assert", "static_cast", "struct",    "switch",    "template",     "this",
    "thread_local",  "throw",       "true",      "try",       "typedef",      "typeid",
    "typename",      "union",       "unsigned",  "using",     "virtual",      "void",
    "volatile",      "wchar_t",     "while",     "and",       "and_eq",       "bitand",
    "bitor",         "compl",       "not",       "not_eq",    "or",           "or_eq",
    "xor",           "xor_eq",
});

// Python 3's keywords (keyword.kwlist). Its soft keywords (match, case, type, _) can be assigned;
// __debug__, which cannot, has a reason of its own.
constexpr auto kPython = std::to_array<std::string_view>({
    "False", "None",     "True",  "and",    "as",   "assert", "async",  "await",    "break",
    "class", "continue", "def",   "del",    "elif", "else",   "except", "finally",  "for",
    "from",  "global",   "if",    "import", "in",   "is",     "lambda", "nonlocal", "not",
    "or",    "pass",     "raise", "return", "try",  "while",  "with",   "yield",
});

// Rust's strict and reserved keywords of every edition to 2024.
constexpr auto kRust = std::to_array<std::string_view>({
    "as",    "break",  "const",    "continue", "crate",  "else", "enum",  "extern", "false",
    "fn",    "for",    "if",       "impl",     "in",     "let",  "loop",  "match",  "mod",
    "move",  "mut",    "pub",      "ref",      "return", "self", "Self",  "static", "struct",
    "super", "trait",  "true",     "type",     "unsafe", "use",  "where", "while",  "async",
    "await", "dyn",    "abstract", "become",   "box",    "do",   "final", "macro",  "override",
    "priv",  "typeof", "unsized",  "virtual",  "yield",  "try",  "gen",
});

// Pairs a language's name, as it goes into the messages, with a view of its keyword table; the
// spans point into the constexpr arrays above, which last as long as the program.
struct Language {
    std::string_view name;
    std::span<const std::string_view> keywords;
};

// The order here is the order in which sourceNameProblem() gathers the languages that keep a word,
// so it is the order they are named in: "alignas" yields C, then C++.
constexpr std::array kLanguages{
    Language{"C", kC},
    Language{"C++", kCpp},
    Language{"Python", kPython},
    Language{"Rust", kRust},
};

// Names the C source uses or the headers it includes declare: <stdint.h>'s types come below,
// by their pattern.
constexpr auto kCSourceNames = std::to_array<std::string_view>({
    "PROGMEM",
    "pgm_read_byte",
    "pgm_read_word",
    "pgm_read_dword",
    "pgm_read_float",
    "pgm_read_ptr",
    "PGM_P",
    "PGM_VOID_P",
    "PSTR",
    "NULL",
    "errno",
});

// ASCII only, and '_' counts as a letter; a byte of a UTF-8 character is neither letter nor digit,
// so such a name is never an identifier here.
bool isLetter(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_';
}

bool isDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// Used only for the C rule that "_" followed by a capital letter is reserved.
bool isUpper(char ch)
{
    return ch >= 'A' && ch <= 'Z';
}

// An exact, case-sensitive linear search: Rust's "Self" and "self" are both listed, while "FALSE"
// matches nothing in kPython.
bool contains(std::span<const std::string_view> words, std::string_view name)
{
    return std::find(words.begin(), words.end(), name) != words.end();
}

// What follows "int" in <stdint.h>'s names: a width ("8"), a least or fast width ("_least8"),
// "ptr" or "max"; in upper case for the macros.
bool isStdintKind(std::string_view kind, bool upper)
{
    // Each width matches in three forms: "16", "_least16" and "_fast16"; with `upper`, "_LEAST16"
    // and "_FAST16" instead, as in INT_LEAST16_MAX.
    for (const std::string_view width : {"8", "16", "32", "64"}) {
        if (kind == width ||
            kind == std::string(upper ? "_LEAST" : "_least") + std::string(width) ||
            kind == std::string(upper ? "_FAST" : "_fast") + std::string(width))
            return true;
    }
    // The remaining kinds are "ptr" and "max" (intptr_t, uintmax_t), or "PTR" and "MAX" for macros
    // such as INTPTR_MIN and INTMAX_C.
    return kind == (upper ? "PTR" : "ptr") || kind == (upper ? "MAX" : "max");
}

// <stdint.h>'s names: the types (int8_t, uint_least16_t, intptr_t, uintmax_t ...) and the
// macros of their limits and constants (INT8_MAX, UINT16_C, INTMAX_WIDTH ...).
bool isStdintName(std::string_view name)
{
    // Limits <stdint.h> defines for types outside the int…_t family, so the pattern below cannot
    // reach them.
    static constexpr auto kOthers = std::to_array<std::string_view>({
        "SIZE_MAX",
        "SIZE_WIDTH",
        "PTRDIFF_MIN",
        "PTRDIFF_MAX",
        "PTRDIFF_WIDTH",
        "SIG_ATOMIC_MIN",
        "SIG_ATOMIC_MAX",
        "SIG_ATOMIC_WIDTH",
        "WCHAR_MIN",
        "WCHAR_MAX",
        "WCHAR_WIDTH",
        "WINT_MIN",
        "WINT_MAX",
        "WINT_WIDTH",
    });
    if (contains(kOthers, name))
        return true;
    // Dropping one leading 'u' or 'U' lets one rule cover both signed and unsigned forms:
    // "uint8_t" is checked as "int8_t", and "UINT16_C" as "INT16_C".
    const std::string_view bare =
        name.starts_with('u') || name.starts_with('U') ? name.substr(1) : name;
    // Types: the kind is what lies between "int" and "_t", so "int_least16_t" (13 characters)
    // gives substr(3, 8) == "_least16"; "int_t" gives an empty kind and is refused.
    if (bare.starts_with("int") && bare.ends_with("_t"))
        return isStdintKind(bare.substr(3, bare.size() - 5), false);
    // Macros split at their last underscore: in "INT_LEAST8_MAX" the kind runs from index 3 to the
    // underscore at 10, giving "_LEAST8", and what follows is "MAX".
    const std::size_t underscore = bare.rfind('_');
    // Requiring the underscore at 3 or later keeps the kind's length, underscore - 3, from going
    // negative.
    if (!bare.starts_with("INT") || underscore == std::string_view::npos || underscore < 3)
        return false;
    const std::string_view what = bare.substr(underscore + 1);
    // "INTMAX_C" passes with kind "MAX" and suffix "C", and "UINT16_WIDTH" with kind "16" and
    // suffix "WIDTH"; any other suffix, such as "INT8_T", is refused.
    return isStdintKind(bare.substr(3, underscore - 3), true) &&
           (what == "MIN" || what == "MAX" || what == "C" || what == "WIDTH");
}

} // namespace

// Every language's keyword list is searched before any message is made, so a word kept by several
// is reported with all of them. The checks run in a fixed order and the first that applies wins:
// "_Bool" is reported as a keyword of C rather than as an underscore followed by a capital.
std::optional<std::string> sourceNameProblem(std::string_view name)
{
    std::vector<std::string_view> keeping;
    for (const Language &language : kLanguages)
        if (contains(language.keywords, name))
            keeping.push_back(language.name);
    // Not in kPython's list (see its comment), so it is caught here, ahead of the keyword message.
    if (name == "__debug__")
        return "a name Python does not let a program assign";
    if (!keeping.empty())
        return "a keyword of " + listedWords(keeping);
    // Only the name's first two characters matter here: "__init" names another underscore and
    // "_Mask" a capital letter, while "_mask" passes this check.
    if (name.size() >= 2 && name[0] == '_' && (name[1] == '_' || isUpper(name[1])))
        return "reserved in C and C++ (an underscore followed by " +
               std::string(name[1] == '_' ? "another underscore" : "a capital letter") + ")";
    // With the leading pair already handled, this catches a double underscore further in, as in
    // "mask__a".
    if (name.find("__") != std::string_view::npos)
        return std::string("reserved in C++ (two underscores in a row)");
    if (isStdintName(name))
        return std::string("a name of <stdint.h>, which the C source includes");
    if (contains(kCSourceNames, name))
        return std::string("a name the C source or the headers it includes define");
    return std::nullopt;
}

// "_" is refused by name because it passes both character checks and is too short for the
// underscore rule in sourceNameProblem(). An empty name fails at front() only because empty() is
// tested first.
bool isSourceIdentifier(std::string_view name)
{
    if (name.empty() || !isLetter(name.front()) || name == "_")
        return false;
    if (!std::all_of(name.begin(), name.end(), [](char ch) { return isLetter(ch) || isDigit(ch); }))
        return false;
    return !sourceNameProblem(name);
}

// Only '/' separates folders, so the base name is whatever follows the last one.
std::string identifierFromFileName(std::string_view fileName)
{
    const std::size_t slash = fileName.find_last_of('/');
    std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    // The dot must not be the first character, so ".masks" keeps its text rather than becoming
    // empty. Only the last extension goes: "a.b.png" becomes "a.b", then "a_b".
    const std::size_t dot = base.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0)
        base = base.substr(0, dot);
    std::string name;
    for (const char ch : base) {
        // '_' is left out of the copied letters so it is treated as a separator; runs of
        // separators collapse to one underscore, and leading ones add nothing because `name` is
        // still empty. "--7 seg__x.png" gives "7_seg_x".
        if (isLetter(ch) && ch != '_')
            name += ch;
        else if (isDigit(ch))
            name += ch;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    // A separator at the end has left one underscore, as in "frame (2).png" becoming "frame_2_",
    // which is dropped here.
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    if (name.empty())
        return "masks";
    // "7_seg" becomes "image_7_seg", since no language here lets an identifier begin with a digit.
    if (isDigit(name.front()))
        name = "image_" + name;
    return name;
}

} // namespace quillet
