// Each frame is put through the same wiring as a single matrix mask, so a frame here and the
// matrix copied alone give the same values.
#include "core/animationcode.h"

#include "core/displayops.h"

#include <array>

namespace quillet {

MaskArray animationMasks(std::span<const Frame> frames, const Wiring &wiring)
{
    MaskArray masks{Display::Matrix, {}, 0, 0, {}};
    for (const Frame &frame : frames) {
        const MatrixRows &rows = frame.rows;
        const std::array<std::int64_t, kMatrixSize> values{rows[0], rows[1], rows[2], rows[3],
                                                           rows[4], rows[5], rows[6], rows[7]};
        DisplayState module;
        setMaskValues(module, Display::Matrix, values);
        for (const std::uint32_t value : boardValues(module, Display::Matrix, wiring))
            masks.values.push_back(value);
    }
    if (frames.size() > 1) {
        masks.frames = int(frames.size());
        masks.modules = 1;
        for (const Frame &frame : frames)
            masks.delaysMs.push_back(frame.delay);
    }
    return masks;
}

std::string animationDeclaration(std::span<const Frame> frames, const Wiring &wiring,
                                 std::string_view wiringName, OutputFormat format,
                                 const std::string &name)
{
    const MaskOrigin origin{std::string(wiringName),
                            {"--format=" + std::string(outputFormatName(format))}};
    return sourceCode(animationMasks(frames, wiring), origin, {Language::C, name, format});
}

} // namespace quillet
