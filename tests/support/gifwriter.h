// Animated GIFs made in the tests, byte by byte, so that each frame's place, disposal and
// transparency is exactly what a test asks for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testsupport {

// The palette of every GIF made here.
inline constexpr std::uint8_t kGifBlack = 0, kGifWhite = 1, kGifRed = 2, kGifGreen = 3;

struct GifFrame {
    // What a viewer does with the frame's area before it draws the next frame.
    enum class Disposal : std::uint8_t { Keep = 1, Background = 2, Previous = 3 };

    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint8_t> pixels; // height rows of width palette indices
    Disposal disposal = Disposal::Keep;
    std::optional<std::uint8_t> transparent; // the index drawn as transparent, if any
    int delayHundredths = 10;                // how long it shows, in hundredths of a second
    bool interlaced = false;                 // its rows stored every 8th, 8th, 4th, 2nd

    // A frame of one colour; set() paints single pixels of it, counted within the frame.
    static GifFrame filled(int left, int top, int width, int height, std::uint8_t colour);
    GifFrame &set(int x, int y, std::uint8_t colour);
};

// How the pixels are coded: a clear code after every two pixels, so that every code has three
// bits; or LZW as encoders write it, the table growing and the codes with it up to 12 bits, then
// kept full without a clear code.
enum class GifCoding { Plain, Compressed };

// A GIF89a of the given screen size, looping for ever, with the frames in order; colours up to
// `paletteSize` (a power of two from 4 to 256: beyond the four named ones, shades of grey).
std::string gifOf(int width, int height, const std::vector<GifFrame> &frames,
                  std::uint8_t background = kGifBlack, GifCoding coding = GifCoding::Plain,
                  int paletteSize = 4);

} // namespace testsupport
