// What the editor and its GIF module hand each other. The module links giflib, and the editor
// loads it only when it saves frames, so that giflib is never loaded at start-up.
#pragma once

#include "core/animation.h"

#include <cstddef>
#include <optional>
#include <string>

namespace giffile {

// giffile::encodeGif, across the module's edge.
using EncodeGifFunction = bool (*)(const quillet::Frame *frames, std::size_t count,
                                   std::string &gif, std::string &error);
using GifModuleVersionFunction = const char *(*)();

// The module's C symbols. The version guards against a module of another release.
inline constexpr char kEncodeGifSymbol[] = "quilletEncodeGif";
inline constexpr char kGifModuleVersionSymbol[] = "quilletGifModuleVersion";

// The module beside the program (found from the program's own file, as installed), loaded once
// and kept; nothing, with the reason in `error`, when it cannot be loaded.
std::optional<EncodeGifFunction> loadGifModule(std::string &error);

} // namespace giffile
