// Each frame is put through the same wiring as a single matrix mask, so a frame here and the
// matrix copied alone give the same values.
#include "core/animationcode.h"

#include "core/displayops.h"

#include <vector>

namespace quillet {

MaskArray framesMasks(std::span<const MatrixRows> modules, std::size_t modulesPerFrame,
                      std::span<const std::uint32_t> delaysMs, const Wiring &wiring)
{
    MaskArray masks{Display::Matrix, {}, 0, 0, {}};
    masks.values.reserve(modules.size() * kMatrixSize);
    // A wiring that keeps the rows writes them as they are, without a detour through the dots.
    const bool asTheyAre = keepsMatrixRows(wiring);
    for (const MatrixRows &rows : modules) {
        if (asTheyAre) {
            masks.values.insert(masks.values.end(), rows.begin(), rows.end());
            continue;
        }
        DisplayState module;
        setMatrixRows(module, rows);
        for (const std::uint32_t value : boardValues(module, Display::Matrix, wiring))
            masks.values.push_back(value);
    }
    const std::size_t frames = modulesPerFrame == 0 ? 0 : modules.size() / modulesPerFrame;
    if (frames > 1) {
        masks.frames = int(frames);
        masks.delaysMs.assign(delaysMs.begin(), delaysMs.end());
    }
    if (frames > 1 || modulesPerFrame > 1)
        masks.modules = int(modulesPerFrame);
    return masks;
}

MaskArray animationMasks(std::span<const Frame> frames, const Wiring &wiring)
{
    std::vector<MatrixRows> modules;
    std::vector<std::uint32_t> delaysMs;
    modules.reserve(frames.size());
    delaysMs.reserve(frames.size());
    for (const Frame &frame : frames) {
        modules.push_back(frame.rows);
        delaysMs.push_back(frame.delay);
    }
    return framesMasks(modules, 1, delaysMs, wiring);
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
