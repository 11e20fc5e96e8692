// Each language's form follows what firmware authors paste: const data of the mask's fixed width,
// a comment saying how it was made, the counts of its dimensions beside it, and the innermost
// values on one line (a module's eight rows read as the module looks).
#include "core/sourcecode.h"

#include "core/asciicase.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>

namespace quillet {

namespace {

// The brackets of a nested array, and how deep the innermost one lies.
struct Nesting {
    std::string_view open, close;       // around an outer level
    std::string_view openInner, closeInner; // around the innermost values, on one line
};

constexpr Nesting kBraces{"{", "}", "{ ", " }"};
constexpr Nesting kBrackets{"[", "]", "[", "]"};

// The dimensions from the outermost: frames, modules, then the values of each.
std::vector<std::size_t> dimensionsOf(const MaskArray &masks)
{
    std::vector<std::size_t> dimensions;
    std::size_t outer = 1;
    if (masks.frames > 0) {
        dimensions.push_back(std::size_t(masks.frames));
        outer *= std::size_t(masks.frames);
    }
    if (masks.modules > 0) {
        dimensions.push_back(std::size_t(masks.modules));
        outer *= std::size_t(masks.modules);
    }
    dimensions.push_back(masks.values.size() / outer);
    return dimensions;
}

std::string decimal(std::uint64_t value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The values of `dimensions` from `level` down, starting at value `first`; the innermost level
// on one line, each outer one over several, indented by four blanks (two in JSON) a level.
void appendNested(std::string &out, const MaskArray &masks,
                  const std::vector<std::size_t> &dimensions, std::size_t level,
                  std::size_t first, const Nesting &nesting, int indentStep,
                  const std::function<std::string(std::uint32_t)> &value)
{
    if (level + 1 == dimensions.size()) {
        out += nesting.openInner;
        for (std::size_t i = 0; i < dimensions[level]; ++i) {
            if (i > 0)
                out += ", ";
            out += value(masks.values[first + i]);
        }
        out += nesting.closeInner;
        return;
    }
    std::size_t stride = 1;
    for (std::size_t d = level + 1; d < dimensions.size(); ++d)
        stride *= dimensions[d];
    const std::string indent(std::size_t(indentStep) * (level + 1), ' ');
    out += nesting.open;
    out += '\n';
    for (std::size_t i = 0; i < dimensions[level]; ++i) {
        out += indent;
        appendNested(out, masks, dimensions, level + 1, first + i * stride, nesting, indentStep,
                     value);
        out += i + 1 < dimensions[level] ? ",\n" : "\n";
    }
    out += std::string(std::size_t(indentStep) * level, ' ');
    out += nesting.close;
}

// "matrix, wiring editor, format hex, --columns": what the masks are, for a comment line.
std::string description(const MaskArray &masks, const MaskOrigin &origin)
{
    std::string text(displayName(masks.display));
    text += ", wiring " + origin.wiring;
    for (const std::string &option : origin.options)
        text += ", " + option;
    return text;
}

// Count constants: NAME_FRAMES and NAME_MODULES where those dimensions exist.
std::vector<std::pair<std::string, int>> counts(const MaskArray &masks, const std::string &name)
{
    std::vector<std::pair<std::string, int>> result;
    if (masks.frames > 0)
        result.emplace_back(name + "_FRAMES", masks.frames);
    if (masks.modules > 0)
        result.emplace_back(name + "_MODULES", masks.modules);
    return result;
}

// The frames' delays, when there are frames and delays to write.
bool writesDelays(const MaskArray &masks)
{
    return masks.frames > 0 && !masks.delaysMs.empty();
}

std::string delaysName(const std::string &name)
{
    return name + "_DELAYS_MS";
}

// 16 bits hold every delay but a GIF's longest (up to 655,350 ms), which take 32.
bool delaysFit16Bits(const MaskArray &masks)
{
    return std::all_of(masks.delaysMs.begin(), masks.delaysMs.end(),
                       [](std::uint32_t delay) { return delay <= 0xFFFF; });
}

// The delays in decimal, as a list in the language's brackets.
std::string delayList(const MaskArray &masks, const Nesting &nesting)
{
    const MaskArray delays{masks.display, masks.delaysMs, 0, 0, {}};
    std::string out;
    appendNested(out, delays, {delays.values.size()}, 0, 0, nesting, 4,
                 [](std::uint32_t v) { return decimal(v); });
    return out;
}

std::string cSource(const MaskArray &masks, const MaskOrigin &origin,
                    const SourceOptions &options, const std::vector<std::size_t> &dimensions)
{
    std::string out = "/* " + description(masks, origin) + " */\n";
    if (options.progmem)
        out += "#if defined(__AVR__)\n#include <avr/pgmspace.h>\n#else\n#define PROGMEM\n#endif\n";
    std::string bounds;
    for (const auto &[constant, count] : counts(masks, options.name)) {
        out += "#define " + constant + ' ' + decimal(std::uint64_t(count)) + '\n';
        bounds += '[' + constant + ']';
    }
    bounds += dimensions.size() > 1 ? '[' + decimal(dimensions.back()) + ']' : "[]";
    out += "static const ";
    out += factsOf(masks.display).valueBits > 8 ? "uint16_t " : "uint8_t ";
    out += options.name + bounds + (options.progmem ? " PROGMEM" : "") + " = ";
    appendNested(out, masks, dimensions, 0, 0, kBraces, 4, [&](std::uint32_t v) {
        return maskValueText(v, factsOf(masks.display).valueBits, options.format);
    });
    out += ";\n";
    if (writesDelays(masks)) {
        out += delaysFit16Bits(masks) ? "static const uint16_t " : "static const uint32_t ";
        out += delaysName(options.name) + "[" + options.name + "_FRAMES]" +
               (options.progmem ? " PROGMEM" : "") + " = " + delayList(masks, kBraces) + ";\n";
    }
    return out;
}

std::string pythonSource(const MaskArray &masks, const MaskOrigin &origin,
                         const SourceOptions &options, const std::vector<std::size_t> &dimensions)
{
    std::string out = "# " + description(masks, origin) + '\n';
    for (const auto &[constant, count] : counts(masks, options.name))
        out += constant + " = " + decimal(std::uint64_t(count)) + '\n';
    out += options.name + " = ";
    appendNested(out, masks, dimensions, 0, 0, kBrackets, 4, [&](std::uint32_t v) {
        return maskValueText(v, factsOf(masks.display).valueBits, options.format);
    });
    out += '\n';
    if (writesDelays(masks))
        out += delaysName(options.name) + " = " + delayList(masks, kBrackets) + '\n';
    return out;
}

// Rust wants constants in upper case, and says so for every other name.
std::string rustAllowance(std::string_view name)
{
    const bool lower = std::any_of(name.begin(), name.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; });
    return lower ? "#[allow(non_upper_case_globals)]\n" : "";
}

std::string rustSource(const MaskArray &masks, const MaskOrigin &origin,
                       const SourceOptions &options, const std::vector<std::size_t> &dimensions)
{
    std::string out = "// " + description(masks, origin) + '\n';
    std::string type = masks.display == Display::Seg14 ? "u16" : "u8";
    type = '[' + type + "; " + decimal(dimensions.back()) + ']';
    const auto constants = counts(masks, options.name);
    for (auto constant = constants.rbegin(); constant != constants.rend(); ++constant)
        type = '[' + type + "; " + constant->first + ']';
    for (const auto &[constant, count] : constants)
        out += rustAllowance(constant) + "pub const " + constant +
               ": usize = " + decimal(std::uint64_t(count)) + ";\n";
    out += rustAllowance(options.name) + "pub const " + options.name + ": " + type + " = ";
    appendNested(out, masks, dimensions, 0, 0, kBrackets, 4, [&](std::uint32_t v) {
        return maskValueText(v, factsOf(masks.display).valueBits, options.format);
    });
    out += ";\n";
    if (writesDelays(masks)) {
        const std::string name = delaysName(options.name);
        out += rustAllowance(name) + "pub const " + name + ": [" +
               (delaysFit16Bits(masks) ? "u16" : "u32") + "; " + options.name +
               "_FRAMES] = " + delayList(masks, kBrackets) + ";\n";
    }
    return out;
}

// Option words and wiring names are plain ASCII without quotes or backslashes, but are escaped
// all the same: a --segments list comes from the user.
std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (const char ch : text) {
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (static_cast<unsigned char>(ch) < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[(ch >> 4) & 0xF];
            out += kHex[ch & 0xF];
        } else {
            out += ch;
        }
    }
    return out + '"';
}

std::string jsonSource(const MaskArray &masks, const MaskOrigin &origin,
                       const std::vector<std::size_t> &dimensions)
{
    std::string out = "{\n  \"display\": " + jsonString(displayName(masks.display)) + ",\n";
    out += "  \"wiring\": " + jsonString(origin.wiring) + ",\n";
    out += "  \"options\": [";
    for (std::size_t i = 0; i < origin.options.size(); ++i)
        out += (i > 0 ? ", " : "") + jsonString(origin.options[i]);
    out += "],\n  \"masks\": ";
    std::string nested;
    appendNested(nested, masks, dimensions, 0, 0, kBrackets, 2,
                 [](std::uint32_t v) { return decimal(v); });
    // One level deeper than the object's fields.
    for (const char ch : nested) {
        out += ch;
        if (ch == '\n')
            out += "  ";
    }
    if (writesDelays(masks))
        out += ",\n  \"delays_ms\": " + delayList(masks, kBrackets);
    out += "\n}\n";
    return out;
}

} // namespace

std::optional<Language> languageNamed(std::string_view name)
{
    const std::string lower = lowerAscii(name);
    if (lower == "c")
        return Language::C;
    if (lower == "python")
        return Language::Python;
    if (lower == "rust")
        return Language::Rust;
    if (lower == "json")
        return Language::Json;
    return std::nullopt;
}

std::string sourceCode(const MaskArray &masks, const MaskOrigin &origin,
                       const SourceOptions &options)
{
    const std::vector<std::size_t> dimensions = dimensionsOf(masks);
    switch (options.language) {
    case Language::C:
        return cSource(masks, origin, options, dimensions);
    case Language::Python:
        return pythonSource(masks, origin, options, dimensions);
    case Language::Rust:
        return rustSource(masks, origin, options, dimensions);
    case Language::Json:
        return jsonSource(masks, origin, dimensions);
    }
    return {};
}

bool isSourceIdentifier(std::string_view name)
{
    // C (to C23), C++ (to C++20), Python 3 and Rust (strict and reserved) keywords.
    static constexpr auto kKeywords = std::to_array<std::string_view>({
        "False", "None", "Self", "True", "_Alignas", "_Alignof", "_Atomic", "_BitInt", "_Bool",
        "_Complex", "_Decimal128", "_Decimal32", "_Decimal64", "_Generic", "_Imaginary",
        "_Noreturn", "_Static_assert", "_Thread_local", "abstract", "alignas", "alignof", "and",
        "and_eq", "as", "asm", "assert", "async", "auto", "await", "become", "bitand", "bitor",
        "bool", "box", "break", "case", "catch", "char", "char16_t", "char32_t", "char8_t",
        "class", "co_await", "co_return", "co_yield", "compl", "concept", "const", "const_cast",
        "consteval", "constexpr", "constinit", "continue", "crate", "decltype", "def", "default",
        "del", "delete", "do", "double", "dyn", "dynamic_cast", "elif", "else", "enum", "except",
        "explicit", "export", "extern", "false", "final", "finally", "float", "fn", "for",
        "friend", "from", "global", "goto", "if", "impl", "import", "in", "inline", "int", "is",
        "lambda", "let", "long", "loop", "macro", "match", "mod", "move", "mut", "mutable",
        "namespace", "new", "noexcept", "nonlocal", "not", "not_eq", "nullptr", "operator", "or",
        "or_eq", "override", "pass", "priv", "private", "protected", "pub", "public", "raise",
        "ref", "register", "reinterpret_cast", "requires", "restrict", "return", "self", "short",
        "signed", "sizeof", "static", "static_assert", "static_cast", "struct", "super",
        "switch", "template", "this", "thread_local", "throw", "trait", "true", "try", "type",
        "typedef", "typeid", "typename", "typeof", "typeof_unqual", "union", "unsafe", "unsized",
        "unsigned", "use", "using", "virtual", "void", "volatile", "wchar_t", "where", "while",
        "with", "xor", "xor_eq", "yield",
    });
    const auto isLetter = [](char ch) {
        return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || ch == '_';
    };
    const auto isDigit = [](char ch) { return ch >= '0' && ch <= '9'; };
    if (name.empty() || !isLetter(name.front()) || name == "_")
        return false;
    if (!std::all_of(name.begin(), name.end(),
                     [&](char ch) { return isLetter(ch) || isDigit(ch); }))
        return false;
    return std::find(kKeywords.begin(), kKeywords.end(), name) == kKeywords.end();
}

std::string identifierFromFileName(std::string_view fileName)
{
    const std::size_t slash = fileName.find_last_of('/');
    std::string_view base = slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
    const std::size_t dot = base.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0)
        base = base.substr(0, dot);
    std::string name;
    for (const char ch : base) {
        const bool alphanumeric = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                                  (ch >= '0' && ch <= '9');
        if (alphanumeric)
            name += ch;
        else if (!name.empty() && name.back() != '_')
            name += '_';
    }
    while (!name.empty() && name.back() == '_')
        name.pop_back();
    if (name.empty())
        return "masks";
    if (name.front() >= '0' && name.front() <= '9')
        name = "image_" + name;
    return isSourceIdentifier(name) ? name : name + "_masks";
}

} // namespace quillet
