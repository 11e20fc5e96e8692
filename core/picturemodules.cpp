// The rules are checked in the order a reader meets them: the size alone, then the pixels.
#include "core/picturemodules.h"

namespace quillet {

// Stores the problem with the frame size it concerns and returns false, so that each rule can
// refuse in a single statement. The frames already taken stay as they were.
bool PictureModules::refuse(Problem problem, int frameWidth, int frameHeight)
{
    trouble = problem;
    troubleWidth = frameWidth;
    troubleHeight = frameHeight;
    return false;
}

// With scale, a frame is one module. Otherwise it is one module per 8x8 block: a 64x16 frame gives
// 8 x 2 = 16. The product is taken in 64 bits.
std::int64_t PictureModules::modulesPerFrame(int frameWidth, int frameHeight) const
{
    if (options.scale)
        return 1;
    return std::int64_t{frameWidth / kMatrixSize} * (frameHeight / kMatrixSize);
}

bool PictureModules::acceptsSize(int frameWidth, int frameHeight)
{
    if (frameWidth > limits.largestSide || frameHeight > limits.largestSide)
        return refuse(Problem::SideTooLarge, frameWidth, frameHeight);
    // The product is taken in 64 bits. With the default limits, 16384 x 16384 passes the side
    // check but is refused here, since 268435456 is more than 16777216.
    if (std::int64_t{frameWidth} * frameHeight > limits.mostFramePixels)
        return refuse(Problem::FrameTooLarge, frameWidth, frameHeight);
    // --scale is told what it needs: a square first, then a side of whole blocks.
    if (options.scale && frameWidth != frameHeight)
        return refuse(Problem::NotSquare, frameWidth, frameHeight);
    // With scale, the square check comes first. So 16x8 is NotSquare and 20x20 is NotScalable,
    // while a zero or negative side gives NotModules, or NotScalable with scale.
    if (frameWidth <= 0 || frameHeight <= 0 || frameWidth % kMatrixSize != 0 ||
        frameHeight % kMatrixSize != 0)
        return refuse(options.scale ? Problem::NotScalable : Problem::NotModules, frameWidth,
                      frameHeight);
    if (!taken.empty() && (frameWidth != width || frameHeight != height))
        return refuse(Problem::SizeChanged, frameWidth, frameHeight);
    if (std::ssize(taken) >= limits.mostFrames)
        return refuse(Problem::TooManyFrames, frameWidth, frameHeight);
    // Without scale, a 4096x4096 frame adds 512 * 512 = 262144 modules. Four such frames reach the
    // default 1048576 exactly, and a fifth is refused.
    if (moduleCount + modulesPerFrame(frameWidth, frameHeight) > limits.mostModules)
        return refuse(Problem::TooManyModules, frameWidth, frameHeight);
    return true;
}

bool PictureModules::addFrame(int frameWidth, int frameHeight, std::span<const Rgba> pixels,
                              int delayMs)
{
    // The size rules run here as well, so a caller that skipped acceptsSize still meets them.
    if (!acceptsSize(frameWidth, frameHeight))
        return false;
    FrameModules modules;
    if (options.scale) {
        const auto mtbm = matrixFromPixels(frameWidth, frameHeight, pixels, options.invert);
        if (mtbm)
            modules.push_back(matrixRowValues(*mtbm));
    } else if (auto cut = modulesFromPixels(frameWidth, frameHeight, pixels, options.invert,
                                            options.chain)) {
        modules = std::move(*cut);
    }
    if (modules.empty()) // the pixels are not the size given
        return refuse(Problem::NotModules, frameWidth, frameHeight);
    // The state changes only after every check has passed, so a refused frame leaves it as it was.
    // Clearing trouble makes problem() describe this call.
    width = frameWidth;
    height = frameHeight;
    moduleCount += std::ssize(modules);
    taken.push_back(std::move(modules));
    delaysMs.push_back(delayMs);
    trouble = Problem::None;
    return true;
}

} // namespace quillet
