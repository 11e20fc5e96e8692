// The block structure of a GIF and the chunks of a PNG, walked without decoding a pixel. Qt's GIF
// reader shows a truncated or damaged animation without a word, and libpng sets aside as much
// memory as a chunk claims before it finds the file shorter: so the blocks and chunks are
// checked against the file first, and a GIF's frames counted.
#pragma once

#include <optional>
#include <string>

class QIODevice;

namespace picture {

struct PictureStructure {
    int width = 0, height = 0; // a GIF's screen (every frame is shown at its size), a PNG's size
    int frames = 0;            // image blocks met before the end, or before the damage
    std::string problem;       // why the file is not whole; empty when it is
    bool gif = false;          // a GIF's structure, not a PNG's
};

// Reads the device from its current position to the GIF's trailer.
PictureStructure walkGif(QIODevice &device);

// Reads the device from its current position to the PNG's IEND chunk.
PictureStructure walkPng(QIODevice &device);

// The structure of a GIF or a PNG, by its signature, leaving the device where it was; nothing
// for other formats.
std::optional<PictureStructure> walkPicture(QIODevice &device);

} // namespace picture
