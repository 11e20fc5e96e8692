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
    std::size_t valuesPerLine;              // more innermost values are wrapped; 0: never
};

// Lines of firmware source stay readable; JSON is read by programs.
constexpr std::size_t kValuesPerLine = 16;
constexpr Nesting kBraces{"{", "}", "{ ", " }", kValuesPerLine};
constexpr Nesting kBrackets{"[", "]", "[", "]", kValuesPerLine};
constexpr Nesting kJsonBrackets{"[", "]", "[", "]", 0};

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
// on one line, each outer one over several, indented by four blanks (two in JSON) a level. An
// innermost level of more values than a line holds is an outer one of its values, so many a
// line.
void appendNested(std::string &out, const MaskArray &masks,
                  const std::vector<std::size_t> &dimensions, std::size_t level,
                  std::size_t first, const Nesting &nesting, int indentStep,
                  const std::function<std::string(std::uint32_t)> &value)
{
    const std::size_t perLine = nesting.valuesPerLine;
    if (level + 1 == dimensions.size() && perLine > 0 && dimensions[level] > perLine) {
        out += nesting.open;
        for (std::size_t i = 0; i < dimensions[level]; ++i) {
            out += i % perLine == 0 ? (i > 0 ? ",\n" : "\n") +
                                          std::string(std::size_t(indentStep) * (level + 1), ' ')
                                    : std::string(", ");
            out += value(masks.values[first + i]);
        }
        out += '\n' + std::string(std::size_t(indentStep) * level, ' ');
        out += nesting.close;
        return;
    }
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

// Program memory the way each platform has it: AVR's own header, the ESP8266 and ESP32 Arduino
// cores' (whose PROGMEM and readers differ), and elsewhere none, where PROGMEM means nothing and
// the readers read plain memory. What a platform defines is kept, so that the same reading code
// builds everywhere, whichever header came first.
std::string programMemory(bool dwords)
{
    std::string out = "#if defined(__AVR__)\n"
                      "#include <avr/pgmspace.h>\n"
                      "#elif defined(ARDUINO_ARCH_ESP8266) || defined(ARDUINO_ARCH_ESP32)\n"
                      "#include <pgmspace.h>\n"
                      "#endif\n"
                      "#ifndef PROGMEM\n"
                      "#define PROGMEM\n"
                      "#endif\n";
    const std::pair<std::string_view, std::string_view> readers[] = {
        {"pgm_read_byte", "uint8_t"},
        {"pgm_read_word", "uint16_t"},
        {"pgm_read_dword", "uint32_t"}};
    for (const auto &[reader, type] : readers) {
        if (reader == "pgm_read_dword" && !dwords)
            continue;
        out += "#ifndef " + std::string(reader) + "\n#define " + std::string(reader) +
               "(addr) (*(const " + std::string(type) + " *)(addr))\n#endif\n";
    }
    return out;
}

std::string cSource(const MaskArray &masks, const MaskOrigin &origin,
                    const SourceOptions &options, const std::vector<std::size_t> &dimensions)
{
    std::string out = "/* " + description(masks, origin) + " */\n";
    const std::string guard = includeGuard(options.name);
    if (options.header)
        out += "#ifndef " + guard + "\n#define " + guard + "\n#include <stdint.h>\n";
    if (options.progmem)
        out += programMemory(writesDelays(masks) && !delaysFit16Bits(masks));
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
    if (options.header)
        out += "#endif\n";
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
                       const SourceOptions &options, const std::vector<std::size_t> &dimensions)
{
    std::string out = "{\n  \"name\": " + jsonString(options.name) + ",\n";
    out += "  \"display\": " + jsonString(displayName(masks.display)) + ",\n";
    out += "  \"wiring\": " + jsonString(origin.wiring) + ",\n";
    out += "  \"options\": [";
    for (std::size_t i = 0; i < origin.options.size(); ++i)
        out += (i > 0 ? ", " : "") + jsonString(origin.options[i]);
    out += "],\n  \"masks\": ";
    std::string nested;
    appendNested(nested, masks, dimensions, 0, 0, kJsonBrackets, 2,
                 [](std::uint32_t v) { return decimal(v); });
    // One level deeper than the object's fields.
    for (const char ch : nested) {
        out += ch;
        if (ch == '\n')
            out += "  ";
    }
    if (writesDelays(masks))
        out += ",\n  \"delays_ms\": " + delayList(masks, kJsonBrackets);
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

std::string includeGuard(std::string_view name)
{
    while (name.starts_with('_'))
        name.remove_prefix(1);
    return upperAscii(name) + "_H";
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
        return jsonSource(masks, origin, options, dimensions);
    }
    return {};
}

} // namespace quillet
