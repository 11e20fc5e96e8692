// Averages in integers: the sums of a block stay far inside 64 bits for any picture QImage can
// hold, and the half-way tests have no rounding to argue about.
#include "core/imagematrix.h"

namespace quillet {

namespace {

// Rec. 709 luma weights in ten-thousandths; they add up to 10000.
constexpr std::int64_t kRed = 2126, kGreen = 7152, kBlue = 722, kWeights = 10000;

// The rule for one block of pixels, whose top left pixel is (left, top).
bool blockLit(std::span<const Rgba> pixels, int width, int left, int top, int blockWidth,
              int blockHeight, bool invert)
{
    // Colours weighted by alpha, so a transparent pixel's colour counts for nothing.
    std::int64_t alpha = 0, weightedLuma = 0;
    for (int y = top; y < top + blockHeight; ++y) {
        const Rgba *row = pixels.data() + static_cast<std::size_t>(y) * width;
        for (int x = left; x < left + blockWidth; ++x) {
            const Rgba &p = row[x];
            alpha += p.a;
            weightedLuma += p.a * (kRed * p.r + kGreen * p.g + kBlue * p.b);
        }
    }
    const std::int64_t blockPixels = std::int64_t{blockWidth} * blockHeight;
    // Average alpha >= 127.5 of 255, that is 2 * alpha >= 255 * pixels.
    const bool opaque = 2 * alpha >= 255 * blockPixels;
    // Luma of the opaque part > 127.5 of 255: weightedLuma / alpha / kWeights > 127.5.
    const bool bright = opaque && 2 * weightedLuma > 255 * kWeights * alpha;
    return opaque && bright != invert;
}

bool fitsModules(int width, int height, std::span<const Rgba> pixels)
{
    return width > 0 && height > 0 && width % kMatrixSize == 0 && height % kMatrixSize == 0 &&
           pixels.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

} // namespace

std::optional<MatrixBits> matrixFromPixels(int width, int height, std::span<const Rgba> pixels,
                                           bool invert)
{
    if (!fitsModules(width, height, pixels))
        return std::nullopt;
    const int blockWidth = width / kMatrixSize;
    const int blockHeight = height / kMatrixSize;
    MatrixBits mtbm{};
    for (int r = 0; r < kMatrixSize; ++r)
        for (int c = 0; c < kMatrixSize; ++c)
            mtbm[c][r] = blockLit(pixels, width, c * blockWidth, r * blockHeight, blockWidth,
                                  blockHeight, invert)
                             ? kLit
                             : kUnlit;
    return mtbm;
}

std::optional<std::vector<MatrixRows>> modulesFromPixels(int width, int height,
                                                         std::span<const Rgba> pixels,
                                                         bool invert, ChainStart start)
{
    if (!fitsModules(width, height, pixels))
        return std::nullopt;
    const int across = width / kMatrixSize;
    const int down = height / kMatrixSize;
    std::vector<MatrixRows> modules;
    modules.reserve(static_cast<std::size_t>(across) * static_cast<std::size_t>(down));
    for (int moduleRow = 0; moduleRow < down; ++moduleRow) {
        for (int k = 0; k < across; ++k) {
            const int moduleColumn = start == ChainStart::Left ? k : across - 1 - k;
            MatrixRows rows{};
            for (int r = 0; r < kMatrixSize; ++r)
                for (int c = 0; c < kMatrixSize; ++c)
                    if (blockLit(pixels, width, moduleColumn * kMatrixSize + c,
                                 moduleRow * kMatrixSize + r, 1, 1, invert))
                        rows[r] |= static_cast<std::uint8_t>(1u << (kMatrixSize - 1 - c));
            modules.push_back(rows);
        }
    }
    return modules;
}

} // namespace quillet
