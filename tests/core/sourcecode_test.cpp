// Masks as source code: each language's exact text for a list, modules and frames, and the names
// that serve in every language. (The process tests compile and parse what quillet-mask writes.)
#include "core/sourcecode.h"

#include <gtest/gtest.h>

using namespace quillet;

namespace {

const MaskOrigin kOrigin{"max7219", {"--format=hex", "--active-low"}};

// Two frames of two modules whose values count up from 1.
MaskArray framesOfModules()
{
    MaskArray masks{Display::Matrix, {}, 2, 2, {}};
    for (std::uint32_t v = 1; v <= 32; ++v)
        masks.values.push_back(v);
    return masks;
}

std::string source(const MaskArray &masks, Language language, OutputFormat format,
                   bool progmem = false)
{
    return sourceCode(masks, kOrigin, {language, "masks", format, progmem});
}

} // namespace

TEST(SourceCode, AListIsOneLineInEachLanguage)
{
    const MaskArray digits{Display::Seg7, {0xC0, 0xF9}, 0, 0, {}};
    EXPECT_EQ(source(digits, Language::C, OutputFormat::Hex),
              "/* seg7, wiring max7219, --format=hex, --active-low */\n"
              "static const uint8_t masks[] = { 0xC0, 0xF9 };\n");
    EXPECT_EQ(source(digits, Language::Python, OutputFormat::Bin),
              "# seg7, wiring max7219, --format=hex, --active-low\n"
              "masks = [0b11000000, 0b11111001]\n");
    EXPECT_EQ(source(digits, Language::Rust, OutputFormat::Dec),
              "// seg7, wiring max7219, --format=hex, --active-low\n"
              "#[allow(non_upper_case_globals)]\n"
              "pub const masks: [u8; 2] = [192, 249];\n");
    EXPECT_EQ(source(digits, Language::Json, OutputFormat::Hex),
              "{\n"
              "  \"display\": \"seg7\",\n"
              "  \"wiring\": \"max7219\",\n"
              "  \"options\": [\"--format=hex\", \"--active-low\"],\n"
              "  \"masks\": [192, 249]\n"
              "}\n");
    // Fifteen segments take sixteen bits.
    const MaskArray letters{Display::Seg14, {0x0C3F}, 0, 0, {}};
    EXPECT_EQ(source(letters, Language::C, OutputFormat::Hex),
              "/* seg14, wiring max7219, --format=hex, --active-low */\n"
              "static const uint16_t masks[] = { 0x0C3F };\n");
    EXPECT_EQ(sourceCode(letters, kOrigin, {Language::Rust, "LETTERS", OutputFormat::Hex, false}),
              "// seg14, wiring max7219, --format=hex, --active-low\n"
              "pub const LETTERS: [u16; 1] = [0x0C3F];\n");
}

TEST(SourceCode, FramesOfModulesNestWithTheirCounts)
{
    const MaskArray masks = framesOfModules();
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
    EXPECT_EQ(source(masks, Language::Json, OutputFormat::Hex),
              "{\n"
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
    MaskArray masks{Display::Matrix, {}, 0, 2, {}};
    for (std::uint32_t v = 0; v < 16; ++v)
        masks.values.push_back(v == 0 ? 0x80 : 0);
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

TEST(SourceCode, ProgmemPutsTheArrayInAvrProgramMemory)
{
    const MaskArray digits{Display::Seg7, {0x3F}, 0, 0, {}};
    EXPECT_EQ(source(digits, Language::C, OutputFormat::Hex, true),
              "/* seg7, wiring max7219, --format=hex, --active-low */\n"
              "#if defined(__AVR__)\n"
              "#include <avr/pgmspace.h>\n"
              "#else\n"
              "#define PROGMEM\n"
              "#endif\n"
              "static const uint8_t masks[] PROGMEM = { 0x3F };\n");
}

// Frames carry their delays in a second array of one value a frame, in decimal whatever the
// format, in the narrowest width that holds them all.
TEST(SourceCode, FramesCarryTheirDelaysBesideThem)
{
    MaskArray masks{Display::Matrix, {}, 2, 1, {100, 65535}};
    for (std::uint32_t v = 1; v <= 16; ++v)
        masks.values.push_back(v);
    // The source from the delays' line on, with Rust's attribute before it.
    const auto tail = [&](Language language, bool progmem = false) {
        const std::string text = source(masks, language, OutputFormat::Hex, progmem);
        const std::size_t at = text.find("masks_DELAYS_MS");
        if (at == std::string::npos)
            return text;
        std::size_t start = text.rfind('\n', at) + 1;
        const std::size_t previous = text.rfind('\n', start - 2) + 1;
        if (text.compare(previous, 2, "#[") == 0)
            start = previous;
        return text.substr(start);
    };
    EXPECT_EQ(tail(Language::C),
              "static const uint16_t masks_DELAYS_MS[masks_FRAMES] = { 100, 65535 };\n");
    EXPECT_EQ(tail(Language::C, true),
              "static const uint16_t masks_DELAYS_MS[masks_FRAMES] PROGMEM = { 100, 65535 };\n");
    EXPECT_EQ(tail(Language::Python), "masks_DELAYS_MS = [100, 65535]\n");
    EXPECT_EQ(tail(Language::Rust),
              "#[allow(non_upper_case_globals)]\n"
              "pub const masks_DELAYS_MS: [u16; masks_FRAMES] = [100, 65535];\n");
    const std::string json = source(masks, Language::Json, OutputFormat::Hex);
    EXPECT_EQ(json.substr(json.find("\n  ]") + 4), ",\n  \"delays_ms\": [100, 65535]\n}\n");

    // A GIF's delay may reach 655,350 ms: then 32 bits.
    masks.delaysMs = {655350, 20};
    EXPECT_EQ(tail(Language::C),
              "static const uint32_t masks_DELAYS_MS[masks_FRAMES] = { 655350, 20 };\n");
    EXPECT_EQ(tail(Language::Rust),
              "#[allow(non_upper_case_globals)]\n"
              "pub const masks_DELAYS_MS: [u32; masks_FRAMES] = [655350, 20];\n");

    // Without frames, or without delays, nothing is added.
    for (MaskArray without : {MaskArray{Display::Matrix, masks.values, 0, 2, {100}},
                              MaskArray{Display::Matrix, masks.values, 2, 1, {}}}) {
        for (const Language language :
             {Language::C, Language::Python, Language::Rust, Language::Json}) {
            const std::string text = source(without, language, OutputFormat::Hex);
            EXPECT_EQ(text.find("DELAYS"), std::string::npos) << text;
            EXPECT_EQ(text.find("delays"), std::string::npos) << text;
        }
    }
}

TEST(SourceCode, WiringsAndOptionsAreEscapedInJson)
{
    const MaskArray one{Display::Seg7, {1}, 0, 0, {}};
    const std::string json =
        sourceCode(one, {"a\"b\\c", {"x\ny\x1F"}}, {Language::Json, "m", OutputFormat::Hex, false});
    EXPECT_NE(json.find("\"wiring\": \"a\\\"b\\\\c\""), std::string::npos) << json;
    EXPECT_NE(json.find("[\"x\\u000ay\\u001f\"]"), std::string::npos) << json;
}

TEST(SourceCode, NamesServeInEveryLanguage)
{
    for (const char *good :
         {"masks", "digits7", "frame0", "x09", "_frames", "Banner_32x8", "MASKS"})
        EXPECT_TRUE(isSourceIdentifier(good)) << good;
    // Keywords of C, C++, Python and Rust; no identifiers at all.
    for (const char *bad : {"", "_", "7up", "a-b", "a b", "é", "int", "class", "def", "None", "fn",
                            "mod", "let", "lambda", "static_assert", "_Bool", "template"})
        EXPECT_FALSE(isSourceIdentifier(bad)) << bad;
    EXPECT_TRUE(languageNamed("Python"));
    EXPECT_EQ(languageNamed("JSON"), Language::Json);
    EXPECT_FALSE(languageNamed("go"));
}

TEST(SourceCode, AFilesNameBecomesAnIdentifier)
{
    const std::pair<const char *, const char *> cases[] = {
        {"banner.png", "banner"}, {"a.png", "a"},       {"/tmp/x/walk-cycle 2.gif", "walk_cycle_2"},
        {"8x8.png", "image_8x8"}, {"0.png", "image_0"}, {"class.png", "class_masks"},
        {"-", "masks"},           {"...", "masks"},     {".hidden", "hidden"},
        {"héllo.png", "h_llo"},
    };
    for (const auto &[file, name] : cases) {
        EXPECT_EQ(identifierFromFileName(file), name) << file;
        EXPECT_TRUE(isSourceIdentifier(identifierFromFileName(file))) << file;
    }
}
