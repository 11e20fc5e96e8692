// Masks as source code in the languages firmware is written in: C (and C++), Python (and
// MicroPython), Rust, and JSON for anything else. One writer for quillet-mask's --emit and --c and
// the editor's copy menu, so each writes what the other does.
#pragma once

#include "core/displaymodel.h"
#include "core/maskformat.h"
#include "core/sourcenames.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillet {

enum class Language { C, Python, Rust, Json };

// The language of that name ("c", "python", "rust", "json"), letter case aside.
std::optional<Language> languageNamed(std::string_view name);

// The masks and their shape: a list of masks, or the eight row values of matrix modules, in
// frames. The values lie in row-major order: frame by frame, module by module.
struct MaskArray {
    Display display = Display::Matrix;
    std::vector<std::uint32_t> values;
    int frames = 0;  // 0: no frame dimension (one frame)
    int modules = 0; // 0: no module dimension (a plain list)
    // With frames, how long each shows in milliseconds, one value a frame: written beside the
    // masks as NAME_DELAYS_MS (in JSON "delays_ms"). Empty: none written.
    std::vector<std::uint32_t> delaysMs;
};

// What the masks are, for the line before them (a comment) and JSON's fields.
struct MaskOrigin {
    std::string wiring;               // "editor", "max7219", "custom" ...
    std::vector<std::string> options; // as given, each as one word: "--format=hex"
};

struct SourceOptions {
    Language language = Language::C;
    std::string name;              // of the array (a valid identifier: isSourceIdentifier)
    OutputFormat format = OutputFormat::Hex; // of each value; JSON writes plain numbers
    bool progmem = false;          // C: in AVR's program memory
    // C: a header that stands alone, included once however often it is included: <stdint.h>
    // and an include guard made from the name. Without it, the declarations alone.
    bool header = false;
};

// The include guard of a C header named `name`: its upper case and "_H", without leading
// underscores, which would make it a name C reserves.
std::string includeGuard(std::string_view name);

// The source text, ending with a line break. C: "static const uint8_t NAME[...] = { ... };" with
// the count constants NAME_FRAMES and NAME_MODULES beside it where those dimensions exist, and
// the frames' delays as a second array; Python: "NAME = [...]"; Rust: "pub const NAME: [u8; N] =
// [...];"; JSON: one object with "name", "display", "wiring", "options", "masks" and
// "delays_ms".
std::string sourceCode(const MaskArray &masks, const MaskOrigin &origin,
                       const SourceOptions &options);

} // namespace quillet
