// Fuzzes the reading of pictures, as quillet-mask's Qt module reads them: Qt's decoders and the
// walk of a GIF's blocks, with the frames going to the collector of modules under small limits.
// Whatever the bytes, the reading ends with frames, a refusal or the reader's words, never more
// than one of them, and the frames it took obey the collector's rules.
#include "picture/picturereader.h"
#include "core/picturemodules.h"
#include "fuzz/fuzzcheck.h"

#include <QGuiApplication>

#include <cstdint>
#include <string>

using fuzzcheck::check;

namespace {

class Collector : public picture::FrameSink {
public:
    quillet::PictureModules modules{{}, {.largestSide = 256, .mostFramePixels = 16384,
                                         .mostFrames = 32, .mostModules = 256}};
    int sizes = 0;

    bool size(int width, int height) override
    {
        ++sizes;
        return modules.acceptsSize(width, height);
    }
    bool frame(int width, int height, std::span<const quillet::Rgba> pixels, int delayMs) override
    {
        check(pixels.size() == std::size_t(width) * std::size_t(height),
              "a frame's pixels are not its size");
        // A GIF's delay is 16 bits of hundredths; nothing plays 10 ms or less.
        check(delayMs > 10 && delayMs <= 655350, "a frame's delay beyond what a picture holds");
        return modules.addFrame(width, height, pixels, delayMs);
    }
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QGuiApplication application(*argc, *argv); // Qt's image plugins need one
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Collector collector;
    std::string error;
    picture::readFrames({"-", std::string(reinterpret_cast<const char *>(data), size)}, collector,
                        error);
    using Problem = quillet::PictureModules::Problem;
    const bool refused = collector.modules.problem() != Problem::None;
    check(collector.sizes <= 1, "the size was told more than once");
    check(!(refused && !error.empty()), "a refused picture also has a reader's error");
    for (const quillet::FrameModules &frame : collector.modules.frames())
        check(frame.size() == collector.modules.frames().front().size(),
              "frames of different sizes");
    if (!refused && error.empty())
        check(!collector.modules.frames().empty(), "a picture read whole without a frame");
    return 0;
}
