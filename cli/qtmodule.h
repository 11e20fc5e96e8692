// What quillet-mask and its Qt module hand each other. The module holds the two commands that need
// Qt (reading pictures, and the editor's preferences through its own code); the program loads it
// only for them, so that the other commands start without loading Qt's libraries.
#pragma once

#include "core/imagematrix.h"

#include <optional>
#include <string>
#include <vector>

namespace maskcli {

struct PictureRequest {
    std::string file;                 // shown in messages; "-" is standard input
    std::optional<std::string> bytes; // the picture itself when it came from standard input
};

struct Picture {
    int width = 0, height = 0;
    std::vector<quillet::Rgba> pixels; // height rows of width pixels, top row first
    std::string error;                 // why the picture could not be read; empty when it could
};

struct StoredMasks {
    enum class Status { Read, NoDataFolder, NoFile, Unreadable };
    Status status = Status::Read;
    std::string path;    // the preferences file that was looked at
    std::string detail;  // SQLite's words when the file could not be read
    bool locked = false; // another program held the file longer than the editor would wait
    // The stored texts as the editor would read them; nothing for a key that has no row.
    std::optional<std::string> d1, d2, matrix;
};

using ReadPictureFunction = void (*)(const PictureRequest &, Picture &);
using ReadStoredMasksFunction = void (*)(StoredMasks &);
using ModuleVersionFunction = const char *(*)();

struct QtModuleFunctions {
    ReadPictureFunction readPicture;
    ReadStoredMasksFunction readStoredMasks;
};

// The module's C symbols. The version guards against a module left over from another release,
// whose structures could differ.
inline constexpr char kReadPictureSymbol[] = "quilletMaskReadPicture";
inline constexpr char kReadStoredMasksSymbol[] = "quilletMaskReadStoredMasks";
inline constexpr char kModuleVersionSymbol[] = "quilletMaskModuleVersion";

} // namespace maskcli
