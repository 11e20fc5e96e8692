// Masks as source code: each language's exact text for a list, modules and frames, and the names
// that serve in every language. (The process tests compile and parse what quillet-mask writes.)
#include "core/sourcecode.h"

#include <gtest/gtest.h>

using namespace quillet;

namespace {

// The wiring name and options shown in every header comment and JSON object come from here, not
// from the format argument; a Bin or Dec output still says --format=hex.
const MaskOrigin kOrigin{"max7219", {"--format=hex", "--active-low"}};

// Two frames of two modules whose values count up from 1.
MaskArray framesOfModules()
{
    // Fields as used in this file: display, values, frame count, module count, delays in
    // milliseconds. Two frames of two modules of eight rows need 32 values.
    MaskArray masks{Display::Matrix, {}, 2, 2, {}};
    for (std::uint32_t v = 1; v <= 32; ++v)
        masks.values.push_back(v);
    return masks;
}

// Fixes the name "masks" for every call, and leaves program memory off unless asked.
std::string source(const MaskArray &masks, Language language, OutputFormat format,
                   bool progmem = false)
{
    // The option left unset here is the C header flag; ACHeaderStandsAlone passes it explicitly.
    return sourceCode(masks, kOrigin, {language, "masks", format, progmem});
}

} // namespace

TEST(SourceCode, AListIsOneLineInEachLanguage)
{
    // Zero frames and zero modules make a flat list rather than nested arrays.
    const MaskArray digits{Display::Seg7, {0xC0, 0xF9}, 0, 0, {}};
    // Hex writes two upper-case digits after 0x for 8-bit values, and C holds them in uint8_t.
    EXPECT_EQ(source(digits, Language::C, OutputFormat::Hex),
              "/* seg7, wiring max7219, --format=hex, --active-low */\n"
              "static const uint8_t masks[] = { 0xC0, 0xF9 };\n");
    // Bin writes all eight binary digits after 0b.
    EXPECT_EQ(source(digits, Language::Python, OutputFormat::Bin),
              "# seg7, wiring max7219, --format=hex, --active-low\n"
              "masks = [0b11000000, 0b11111001]\n");
    // A lower-case constant name draws Rust's non_upper_case_globals warning, so the attribute
    // comes before it.
    EXPECT_EQ(source(digits, Language::Rust, OutputFormat::Dec),
              "// seg7, wiring max7219, --format=hex, --active-low\n"
              "#[allow(non_upper_case_globals)]\n"
              "pub const masks: [u8; 2] = [192, 249];\n");
    // JSON has no hex literals, so the masks are written in decimal even with the Hex format.
    EXPECT_EQ(source(digits, Language::Json, OutputFormat::Hex),
              "{\n"
              "  \"name\": \"masks\",\n"
              "  \"display\": \"seg7\",\n"
              "  \"wiring\": \"max7219\",\n"
              "  \"options\": [\"--format=hex\", \"--active-low\"],\n"
              "  \"masks\": [192, 249]\n"
              "}\n");
    // Fifteen segments take sixteen bits.
    const MaskArray letters{Display::Seg14, {0x0C3F}, 0, 0, {}};
    // Four hex digits, held in uint16_t.
    EXPECT_EQ(source(letters, Language::C, OutputFormat::Hex),
              "/* seg14, wiring max7219, --format=hex, --active-low */\n"
              "static const uint16_t masks[] = { 0x0C3F };\n");
    // An all-capitals name needs no Rust attribute, so none is written.
    EXPECT_EQ(sourceCode(letters, kOrigin, {Language::Rust, "LETTERS", OutputFormat::Hex, false}),
              "// seg14, wiring max7219, --format=hex, --active-low\n"
              "pub const LETTERS: [u16; 1] = [0x0C3F];\n");
}

TEST(SourceCode, FramesOfModulesNestWithTheirCounts)
{
    const MaskArray masks = framesOfModules();
    // C names the two counts with #define macros built from the array name, and the array's
    // dimensions use them. Inner rows end without a trailing comma.
    EXPECT_EQ(source(masks, Language::C, OutputFormat::Dec),
              "/* matrix, wiring max7219, --format=hex, --active-low */\n"
              "#define masks_FRAMES 2\n"
              "#define masks_MODULES 2\n"
              "static const uint8_t masks[masks_FRAMES][masks_MODULES][8] = {\n"
              "    {\n"
              "        { 1, 2, 3, 4, 5, 6, 7, 8 },\n"
              "        { 9, 10, 11, 12, 13, 14, 15, 16 }\n"
              "    },\n"
              "    {\n"
              "        { 17, 18, 19, 20, 21, 22, 23, 24 },\n"
              "        { 25, 26, 27, 28, 29, 30, 31, 32 }\n"
              "    }\n"
              "};\n");
    // Python gets the counts as plain assignments and the nesting as lists.
    EXPECT_EQ(source(masks, Language::Python, OutputFormat::Dec),
              "# matrix, wiring max7219, --format=hex, --active-low\n"
              "masks_FRAMES = 2\n"
              "masks_MODULES = 2\n"
              "masks = [\n"
              "    [\n"
              "        [1, 2, 3, 4, 5, 6, 7, 8],\n"
              "        [9, 10, 11, 12, 13, 14, 15, 16]\n"
              "    ],\n"
              "    [\n"
              "        [17, 18, 19, 20, 21, 22, 23, 24],\n"
              "        [25, 26, 27, 28, 29, 30, 31, 32]\n"
              "    ]\n"
              "]\n");
    // Every Rust constant here has a lower-case prefix in its name, so each one carries the
    // attribute. The array type nests innermost first: rows, then modules, then frames.
    EXPECT_EQ(source(masks, Language::Rust, OutputFormat::Dec),
              "// matrix, wiring max7219, --format=hex, --active-low\n"
              "#[allow(non_upper_case_globals)]\n"
              "pub const masks_FRAMES: usize = 2;\n"
              "#[allow(non_upper_case_globals)]\n"
              "pub const masks_MODULES: usize = 2;\n"
              "#[allow(non_upper_case_globals)]\n"
              "pub const masks: [[[u8; 8]; masks_MODULES]; masks_FRAMES] = [\n"
              "    [\n"
              "        [1, 2, 3, 4, 5, 6, 7, 8],\n"
              "        [9, 10, 11, 12, 13, 14, 15, 16]\n"
              "    ],\n"
              "    [\n"
              "        [17, 18, 19, 20, 21, 22, 23, 24],\n"
              "        [25, 26, 27, 28, 29, 30, 31, 32]\n"
              "    ]\n"
              "];\n");
    // JSON nests the same way, each level indented two spaces further, with the values in decimal.
    EXPECT_EQ(source(masks, Language::Json, OutputFormat::Hex),
              "{\n"
              "  \"name\": \"masks\",\n"
              "  \"display\": \"matrix\",\n"
              "  \"wiring\": \"max7219\",\n"
              "  \"options\": [\"--format=hex\", \"--active-low\"],\n"
              "  \"masks\": [\n"
              "    [\n"
              "      [1, 2, 3, 4, 5, 6, 7, 8],\n"
              "      [9, 10, 11, 12, 13, 14, 15, 16]\n"
              "    ],\n"
              "    [\n"
              "      [17, 18, 19, 20, 21, 22, 23, 24],\n"
              "      [25, 26, 27, 28, 29, 30, 31, 32]\n"
              "    ]\n"
              "  ]\n"
              "}\n");
}

TEST(SourceCode, OneFrameOfModulesHasNoFrameDimension)
{
    // A frame count of 0 with two modules makes a single picture, so only the module dimension is
    // written.
    MaskArray masks{Display::Matrix, {}, 0, 2, {}};
    for (std::uint32_t v = 0; v < 16; ++v)
        masks.values.push_back(v == 0 ? 0x80 : 0);
    // Zero is padded to two hex digits like any other value.
    EXPECT_EQ(source(masks, Language::C, OutputFormat::Hex),
              "/* matrix, wiring max7219, --format=hex, --active-low */\n"
              "#define masks_MODULES 2\n"
              "static const uint8_t masks[masks_MODULES][8] = {\n"
              "    { 0x80, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 },\n"
              "    { 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }\n"
              "};\n");
}

// An animation of single modules keeps the module dimension, so that every animation of a
// board is indexed [frame][module][row].
TEST(SourceCode, FramesOfOneModuleKeepTheModuleDimension)
{
    // Two frames of a single module: the module count of 1 is still written.
    MaskArray masks{Display::Matrix, {}, 2, 1, {}};
    for (std::uint32_t v = 1; v <= 16; ++v)
        masks.values.push_back(v);
    EXPECT_EQ(source(masks, Language::C, OutputFormat::Dec),
              "/* matrix, wiring max7219, --format=hex, --active-low */\n"
              "#define masks_FRAMES 2\n"
              "#define masks_MODULES 1\n"
              "static const uint8_t masks[masks_FRAMES][masks_MODULES][8] = {\n"
              "    {\n"
              "        { 1, 2, 3, 4, 5, 6, 7, 8 }\n"
              "    },\n"
              "    {\n"
              "        { 9, 10, 11, 12, 13, 14, 15, 16 }\n"
              "    }\n"
              "};\n");
}

// Program memory as each platform has it, its own PROGMEM and readers kept; elsewhere defined so
// that the same reading code builds. (The process tests compile it as each platform would.)
TEST(SourceCode, ProgmemPutsTheArrayInAvrProgramMemory)
{
    const MaskArray digits{Display::Seg7, {0x3F}, 0, 0, {}};
    // The block includes each platform's pgmspace header where it has one, then defines PROGMEM as
    // nothing and the readers as plain dereferences wherever they are still undefined.
    const std::string programMemory = "#if defined(__AVR__)\n"
                                      "#include <avr/pgmspace.h>\n"
                                      "#elif defined(ARDUINO_ARCH_ESP8266) || "
                                      "defined(ARDUINO_ARCH_ESP32)\n"
                                      "#include <pgmspace.h>\n"
                                      "#endif\n"
                                      "#ifndef PROGMEM\n"
                                      "#define PROGMEM\n"
                                      "#endif\n"
                                      "#ifndef pgm_read_byte\n"
                                      "#define pgm_read_byte(addr) (*(const uint8_t *)(addr))\n"
                                      "#endif\n"
                                      "#ifndef pgm_read_word\n"
                                      "#define pgm_read_word(addr) (*(const uint16_t *)(addr))\n"
                                      "#endif\n";
    // PROGMEM goes after the brackets and before the initializer.
    EXPECT_EQ(source(digits, Language::C, OutputFormat::Hex, true),
              "/* seg7, wiring max7219, --format=hex, --active-low */\n" + programMemory +
                  "static const uint8_t masks[] PROGMEM = { 0x3F };\n");
    // Delays beyond 16 bits are read as double words.
    MaskArray frames{Display::Matrix, std::vector<std::uint32_t>(16, 0), 2, 1, {100, 700000}};
    const std::string c = source(frames, Language::C, OutputFormat::Hex, true);
    EXPECT_NE(c.find("#ifndef pgm_read_dword\n"
                     "#define pgm_read_dword(addr) (*(const uint32_t *)(addr))\n"
                     "#endif\n"),
              std::string::npos)
        << c;
    // 65535 still fits in 16 bits, so no dword reader is emitted.
    frames.delaysMs = {100, 65535};
    EXPECT_EQ(source(frames, Language::C, OutputFormat::Hex, true).find("dword"),
              std::string::npos);
}

// A header of its own: <stdint.h> and a guard made from the name, so that it compiles alone and
// when included twice.
TEST(SourceCode, ACHeaderStandsAlone)
{
    const MaskArray digits{Display::Seg7, {0x3F, 0x06}, 0, 0, {}};
    // The last option makes a header: the guard is the name in capitals plus _H, and stdint.h is
    // included inside the guard.
    EXPECT_EQ(sourceCode(digits, kOrigin, {Language::C, "digits", OutputFormat::Hex, false, true}),
              "/* seg7, wiring max7219, --format=hex, --active-low */\n"
              "#ifndef DIGITS_H\n"
              "#define DIGITS_H\n"
              "#include <stdint.h>\n"
              "static const uint8_t digits[] = { 0x3F, 0x06 };\n"
              "#endif\n");
    const std::string progmem =
        sourceCode(digits, kOrigin, {Language::C, "digits", OutputFormat::Hex, true, true});
    // The guard and stdint.h come before the program-memory block.
    EXPECT_TRUE(progmem.starts_with("/* seg7, wiring max7219, --format=hex, --active-low */\n"
                                    "#ifndef DIGITS_H\n#define DIGITS_H\n#include <stdint.h>\n"
                                    "#if defined(__AVR__)\n"))
        << progmem;
    // The closing #endif follows the array, so the whole text sits inside the guard.
    EXPECT_TRUE(progmem.ends_with("PROGMEM = { 0x3F, 0x06 };\n#endif\n")) << progmem;
    // Only C is a header.
    EXPECT_EQ(
        sourceCode(digits, kOrigin, {Language::Python, "digits", OutputFormat::Hex, false, true}),
        "# seg7, wiring max7219, --format=hex, --active-low\ndigits = [0x3F, 0x06]\n");
    // Letters are raised to capitals and digits kept, while any leading underscores are dropped,
    // so "_glyph2" gives GLYPH2_H and "__x" gives X_H.
    const std::pair<const char *, const char *> guards[] = {
        {"digits", "DIGITS_H"},
        {"Banner_32x8", "BANNER_32X8_H"},
        {"_glyph2", "GLYPH2_H"},
        {"__x", "X_H"},
    };
    for (const auto &[name, guard] : guards)
        EXPECT_EQ(includeGuard(name), guard) << name;
}

// Frames carry their delays in a second array of one value a frame, in decimal whatever the
// format, in the narrowest width that holds them all.
TEST(SourceCode, FramesCarryTheirDelaysBesideThem)
{
    // Both delays fit in 16 bits, 65535 exactly at the limit.
    MaskArray masks{Display::Matrix, {}, 2, 1, {100, 65535}};
    for (std::uint32_t v = 1; v <= 16; ++v)
        masks.values.push_back(v);
    // The source from the delays' line on, with Rust's attribute before it.
    const auto tail = [&](Language language, bool progmem = false) {
        const std::string text = source(masks, language, OutputFormat::Hex, progmem);
        // If there is no delays array, the whole text is returned, so the comparison fails and
        // shows it.
        const std::size_t at = text.find("masks_DELAYS_MS");
        if (at == std::string::npos)
            return text;
        // The start of the line that holds the delays name.
        std::size_t start = text.rfind('\n', at) + 1;
        // start - 1 is the newline that ends the previous line, so searching back from start - 2
        // finds the newline before that line.
        const std::size_t previous = text.rfind('\n', start - 2) + 1;
        // Rust writes its attribute on its own line, so the tail is taken from there.
        if (text.compare(previous, 2, "#[") == 0)
            start = previous;
        return text.substr(start);
    };
    // The delays array is sized by the frame-count macro and written in decimal, although the
    // format is Hex.
    EXPECT_EQ(tail(Language::C),
              "static const uint16_t masks_DELAYS_MS[masks_FRAMES] = { 100, 65535 };\n");
    EXPECT_EQ(tail(Language::C, true),
              "static const uint16_t masks_DELAYS_MS[masks_FRAMES] PROGMEM = { 100, 65535 };\n");
    EXPECT_EQ(tail(Language::Python), "masks_DELAYS_MS = [100, 65535]\n");
    EXPECT_EQ(tail(Language::Rust),
              "#[allow(non_upper_case_globals)]\n"
              "pub const masks_DELAYS_MS: [u16; masks_FRAMES] = [100, 65535];\n");
    const std::string json = source(masks, Language::Json, OutputFormat::Hex);
    // "\n  ]" closes the two-space-indented masks array, and the 4 skips those characters, leaving
    // the comma and the delays member that follow it.
    EXPECT_EQ(json.substr(json.find("\n  ]") + 4), ",\n  \"delays_ms\": [100, 65535]\n}\n");

    // A GIF's delay may reach 655,350 ms: then 32 bits.
    masks.delaysMs = {655350, 20};
    // 655350 is beyond 65535, so the C array widens to uint32_t.
    EXPECT_EQ(tail(Language::C),
              "static const uint32_t masks_DELAYS_MS[masks_FRAMES] = { 655350, 20 };\n");
    // Rust widens to u32 in the same way.
    EXPECT_EQ(tail(Language::Rust),
              "#[allow(non_upper_case_globals)]\n"
              "pub const masks_DELAYS_MS: [u32; masks_FRAMES] = [655350, 20];\n");

    // Without frames, or without delays, nothing is added.
    for (MaskArray without : {MaskArray{Display::Matrix, masks.values, 0, 2, {100}},
                              MaskArray{Display::Matrix, masks.values, 2, 1, {}}}) {
        for (const Language language :
             {Language::C, Language::Python, Language::Rust, Language::Json}) {
            // The first array has delays but no frames, and the second has frames but no delays;
            // neither may mention delays in any language, in either case.
            const std::string text = source(without, language, OutputFormat::Hex);
            EXPECT_EQ(text.find("DELAYS"), std::string::npos) << text;
            EXPECT_EQ(text.find("delays"), std::string::npos) << text;
        }
    }
}

// A list of more than 16 values is wrapped, 16 a line, in C, Python and Rust; JSON stays on one
// line, and so do the rows of modules.
TEST(SourceCode, LongListsAreWrappedSixteenValuesALine)
{
    // Builds a flat seg7 list counting from 0 to count - 1.
    const auto list = [](std::uint32_t count) {
        MaskArray masks{Display::Seg7, {}, 0, 0, {}};
        for (std::uint32_t v = 0; v < count; ++v)
            masks.values.push_back(v);
        return masks;
    };
    // Exactly 16 values stay on the declaration's own line.
    EXPECT_EQ(source(list(16), Language::C, OutputFormat::Dec),
              "/* seg7, wiring max7219, --format=hex, --active-low */\n"
              "static const uint8_t masks[] = { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, "
              "15 };\n");
    // The 17th value wraps the list: each line is indented four spaces and holds 16 values, the
    // last line has no trailing comma, and the closing brace stands alone.
    EXPECT_EQ(source(list(17), Language::C, OutputFormat::Dec),
              "/* seg7, wiring max7219, --format=hex, --active-low */\n"
              "static const uint8_t masks[] = {\n"
              "    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,\n"
              "    16\n"
              "};\n");
    EXPECT_EQ(source(list(33), Language::Python, OutputFormat::Dec),
              "# seg7, wiring max7219, --format=hex, --active-low\n"
              "masks = [\n"
              "    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,\n"
              "    16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31,\n"
              "    32\n"
              "]\n");
    // 32 values fill two full lines, with a comma after 15 and none after 31.
    EXPECT_EQ(source(list(32), Language::Rust, OutputFormat::Dec),
              "// seg7, wiring max7219, --format=hex, --active-low\n"
              "#[allow(non_upper_case_globals)]\n"
              "pub const masks: [u8; 32] = [\n"
              "    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,\n"
              "    16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31\n"
              "];\n");
    // Even 40 values stay on one line in JSON.
    const std::string json = source(list(40), Language::Json, OutputFormat::Dec);
    EXPECT_NE(json.find("\"masks\": [0, 1, 2,"), std::string::npos) << json;
    EXPECT_NE(json.find("38, 39]\n}"), std::string::npos) << json;

    // The delays of many frames wrap alike.
    MaskArray frames{Display::Matrix, std::vector<std::uint32_t>(8 * 17, 0), 17, 1,
                     std::vector<std::uint32_t>(17, 100)};
    // Seventeen frames of one module, each with a delay of 100.
    const std::string c = source(frames, Language::C, OutputFormat::Hex);
    // Seventeen delays wrap after the 16th, just as a list of values does.
    EXPECT_TRUE(c.ends_with("static const uint16_t masks_DELAYS_MS[masks_FRAMES] = {\n"
                            "    100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, "
                            "100, 100, 100,\n"
                            "    100\n"
                            "};\n"))
        << c;
    // The module rows stay on one line, at eight spaces of indent, however many frames there are.
    EXPECT_NE(c.find("        { 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }\n"),
              std::string::npos);
}

TEST(SourceCode, WiringsAndOptionsAreEscapedInJson)
{
    const MaskArray one{Display::Seg7, {1}, 0, 0, {}};
    // The wiring name holds a quote and a backslash, and the option holds a newline and the
    // control character 0x1F.
    const std::string json =
        sourceCode(one, {"a\"b\\c", {"x\ny\x1F"}}, {Language::Json, "m", OutputFormat::Hex, false});
    // The quote and the backslash are each escaped with a backslash.
    EXPECT_NE(json.find("\"wiring\": \"a\\\"b\\\\c\""), std::string::npos) << json;
    EXPECT_NE(json.find("[\"x\\u000ay\\u001f\"]"), std::string::npos) << json;
}

TEST(SourceCode, NamesServeInEveryLanguage)
{
    // Names that merely begin with or contain a keyword, a stdint type name or a reader name are
    // accepted, as are digits after the first character.
    for (const char *good : {"masks", "digits7", "frame0", "x09", "_frames", "Banner_32x8", "MASKS",
                             "module", "int8", "uint8", "INT8", "INTRO_TEXT", "interval_t",
                             "int128_t", "INT_MAX", "pgm_read", "null", "Errno"})
        EXPECT_TRUE(isSourceIdentifier(good)) << good;
    // Keywords of C, C++, Python and Rust; no identifiers at all.
    for (const char *bad : {"", "_", "7up", "a-b", "a b", "é", "int", "class", "def", "None", "fn",
                            "mod", "let", "lambda", "static_assert", "_Bool", "template"})
        EXPECT_FALSE(isSourceIdentifier(bad)) << bad;
    // A capitalised Python and an all-capitals JSON are both recognised.
    EXPECT_TRUE(languageNamed("Python"));
    EXPECT_EQ(languageNamed("JSON"), Language::Json);
    // An unknown language yields an empty optional.
    EXPECT_FALSE(languageNamed("go"));
}

TEST(SourceCode, AFilesNameBecomesAnIdentifier)
{
    // The directory and extension are dropped. Each run of other characters becomes one underscore
    // (é is two bytes but gives a single underscore), and leading and trailing underscores are
    // trimmed. A name starting with a digit gets "image_" before it, and a name with nothing left
    // becomes "masks".
    const std::pair<const char *, const char *> cases[] = {
        {"banner.png", "banner"}, {"a.png", "a"},       {"/tmp/x/walk-cycle 2.gif", "walk_cycle_2"},
        {"8x8.png", "image_8x8"}, {"0.png", "image_0"}, {"class.png", "class"},
        {"-", "masks"},           {"...", "masks"},     {".hidden", "hidden"},
        {"héllo.png", "h_llo"},   {"__x__.png", "x"},   {"a__b.gif", "a_b"},
    };
    for (const auto &[file, name] : cases) {
        EXPECT_EQ(identifierFromFileName(file), name) << file;
        // A name every language takes, or one that is refused with its reason.
        const std::string made = identifierFromFileName(file);
        // "class" is kept from its file name although no language takes it, so the check also
        // admits a name that sourceNameProblem refuses with a reason.
        EXPECT_TRUE(isSourceIdentifier(made) || sourceNameProblem(made)) << file;
    }
}

// Why a name is refused: every language that keeps it for itself, C's and C++'s reservations,
// and the names the C source and its headers use.
TEST(SourceCode, ARefusedNameSaysWhichLanguageRefusesIt)
{
    // When several languages refuse a name, they are listed in the order C, C++, Python, Rust,
    // joined with commas and a final "and".
    const std::pair<const char *, const char *> cases[] = {
        {"gen", "a keyword of Rust"},
        {"int", "a keyword of C and C++"},
        {"class", "a keyword of C++ and Python"},
        {"await", "a keyword of Python and Rust"},
        {"try", "a keyword of C++, Python and Rust"},
        {"static", "a keyword of C, C++ and Rust"},
        {"typeof_unqual", "a keyword of C"},
        {"None", "a keyword of Python"},
        {"Self", "a keyword of Rust"},
        {"co_await", "a keyword of C++"},
        {"xor", "a keyword of C++"},
        {"__debug__", "a name Python does not let a program assign"},
        {"_Foo", "reserved in C and C++ (an underscore followed by a capital letter)"},
        {"_A", "reserved in C and C++ (an underscore followed by a capital letter)"},
        {"__LINE__", "reserved in C and C++ (an underscore followed by another underscore)"},
        {"a__b", "reserved in C++ (two underscores in a row)"},
        {"uint8_t", "a name of <stdint.h>, which the C source includes"},
        {"uint16_t", "a name of <stdint.h>, which the C source includes"},
        {"int_fast8_t", "a name of <stdint.h>, which the C source includes"},
        {"uint_least64_t", "a name of <stdint.h>, which the C source includes"},
        {"uintptr_t", "a name of <stdint.h>, which the C source includes"},
        {"intmax_t", "a name of <stdint.h>, which the C source includes"},
        {"INT8_MAX", "a name of <stdint.h>, which the C source includes"},
        {"UINT16_C", "a name of <stdint.h>, which the C source includes"},
        {"INT_LEAST32_MIN", "a name of <stdint.h>, which the C source includes"},
        {"INTMAX_WIDTH", "a name of <stdint.h>, which the C source includes"},
        {"SIZE_MAX", "a name of <stdint.h>, which the C source includes"},
        {"NULL", "a name the C source or the headers it includes define"},
        {"errno", "a name the C source or the headers it includes define"},
        {"PROGMEM", "a name the C source or the headers it includes define"},
        {"pgm_read_byte", "a name the C source or the headers it includes define"},
        {"pgm_read_word", "a name the C source or the headers it includes define"},
    };
    for (const auto &[name, reason] : cases) {
        // value_or makes an accepted name show as "(none)" in the failure, instead of comparing an
        // empty optional.
        EXPECT_EQ(sourceNameProblem(name).value_or("(none)"), reason) << name;
        EXPECT_FALSE(isSourceIdentifier(name)) << name;
    }
    // An accepted name has no reason; an underscore followed by a lower-case letter is not
    // refused.
    EXPECT_FALSE(sourceNameProblem("masks"));
    EXPECT_FALSE(sourceNameProblem("_glyph2"));
}
