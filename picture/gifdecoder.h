// A GIF's images one at a time, decoded but not yet composed: each with its place on the screen,
// its palette, what becomes of it before the next (its disposal), its transparent index and its
// delay. Plain C++ over the file's bytes, so that the composition can be tested and fuzzed
// without Qt.
#pragma once

#include "core/imagematrix.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace picture {

struct GifImage {
    static constexpr std::int16_t kLeftOut = -1;

    // What a player does with the image's area once the image has been shown.
    enum class Disposal { Keep, Background, Previous };

    // The image's part that lies on the screen: pixels beyond the screen are never shown.
    int left = 0, top = 0, width = 0, height = 0;
    // Height rows of width palette indices; kLeftOut where the image's data ended before them.
    std::vector<std::int16_t> indices;
    // Each index's colour, opaque; indices beyond the GIF's table are black, as Firefox shows them.
    std::array<quillet::Rgba, 256> palette{};
    std::optional<std::uint8_t> transparent;
    Disposal disposal = Disposal::Keep;
    int delayMs = 0; // as browsers play it
};

class GifDecoder {
public:
    // The bytes must outlive the decoder.
    explicit GifDecoder(std::span<const std::uint8_t> bytes);

    // The screen every image is shown on; zero when the header is not whole.
    int screenWidth() const { return width; }
    int screenHeight() const { return height; }

    // The next image, or nothing at the trailer, at the end of the bytes, or with failed() set
    // when the image's data cannot be decoded.
    std::optional<GifImage> next();
    bool failed() const { return undecodable; }

private:
    struct Control {
        GifImage::Disposal disposal = GifImage::Disposal::Keep;
        std::optional<std::uint8_t> transparent;
        int delayHundredths = 0;
    };

    bool readByte(std::uint8_t &value);
    std::span<const std::uint8_t> readBytes(std::size_t count);
    bool readPalette(std::uint8_t packed, std::array<quillet::Rgba, 256> &palette);
    bool readExtension(Control &control);
    std::optional<GifImage> readImage(const Control &control);
    bool skipSubBlocks();

    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
    int width = 0, height = 0;
    std::array<quillet::Rgba, 256> globalPalette{};
    bool undecodable = false;
};

} // namespace picture
