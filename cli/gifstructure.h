// The block structure of a GIF, walked without decoding a pixel: Qt's GIF reader shows a
// truncated or damaged animation without a word, so the frames it should find are counted here.
#pragma once

#include <string>

class QIODevice;

namespace maskcli {

struct GifStructure {
    int width = 0, height = 0; // the logical screen: every frame is shown at this size
    int frames = 0;            // image blocks met before the trailer, or before the damage
    std::string problem; // why the file is not a whole GIF; empty when it is
};

// Reads the device from its current position to the GIF's trailer.
GifStructure walkGif(QIODevice &device);

} // namespace maskcli
