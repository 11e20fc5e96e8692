// What quillet-mask and its Qt module hand each other. The module holds the two commands that need
// Qt (reading pictures, and the editor's preferences through its own code); the program loads it
// only for them, so that the other commands start without loading Qt's libraries.
#pragma once

#include "core/display.h"
#include "picture/framesink.h"

#include <array>

#include <optional>
#include <string>

namespace maskcli {

struct StoredMasks {
    enum class Status { Read, NoDataFolder, NoFile, Unreadable };
    Status status = Status::Read;
    std::string path;    // the preferences file that was looked at
    std::string detail;  // SQLite's words when the file could not be read
    bool locked = false; // another program held the file longer than the editor would wait
    // Each display's stored text as the editor would read it, by indexOf(display); nothing for
    // a key that has no row.
    std::array<std::optional<std::string>, quillet::kDisplays.size()> masks;

    // The matrix's frames and the current one's number, as the editor keeps them; nothing for a
    // key that has no row.
    std::optional<std::string> frames = std::nullopt;
    std::optional<std::string> currentFrame = std::nullopt;

    std::optional<std::string> &mask(quillet::Display display) { return masks[indexOf(display)]; }
    const std::optional<std::string> &mask(quillet::Display display) const
    {
        return masks[indexOf(display)];
    }
};

// Reads every frame of the picture into the sink. Sets `error` to the reader's words when the
// picture cannot be read, also when a frame after the first is truncated or corrupt.
using ReadFramesFunction = void (*)(const picture::PictureRequest &, picture::FrameSink &,
                                   std::string &error);
using ReadStoredMasksFunction = void (*)(StoredMasks &);
using ModuleVersionFunction = const char *(*)();

struct QtModuleFunctions {
    ReadFramesFunction readFrames;
    ReadStoredMasksFunction readStoredMasks;
};

// The module's C symbols. The version guards against a module left over from another release,
// whose structures could differ.
inline constexpr char kReadFramesSymbol[] = "quilletMaskReadFrames";
inline constexpr char kReadStoredMasksSymbol[] = "quilletMaskReadStoredMasks";
inline constexpr char kModuleVersionSymbol[] = "quilletMaskModuleVersion";

} // namespace maskcli
