// Averages in integers: the sums of a block stay far inside 64 bits for any picture QImage can
// hold, and the half-way tests have no rounding to argue about.
#include "core/imagematrix.h"

namespace quillet {

namespace {

// Rec. 709 luma weights in ten-thousandths; they add up to 10000.
constexpr std::int64_t kRed = 2126, kGreen = 7152, kBlue = 722, kWeights = 10000;

} // namespace

std::optional<MatrixBits> matrixFromPixels(int width, int height, std::span<const Rgba> pixels,
                                           bool invert)
{
    if (width <= 0 || height <= 0 || width % kMatrixSize != 0 || height % kMatrixSize != 0)
        return std::nullopt;
    if (pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
        return std::nullopt;

    const int blockWidth = width / kMatrixSize;
    const int blockHeight = height / kMatrixSize;
    const std::int64_t blockPixels = std::int64_t{blockWidth} * blockHeight;
    MatrixBits mtbm{};
    for (int r = 0; r < kMatrixSize; ++r) {
        for (int c = 0; c < kMatrixSize; ++c) {
            // Colours weighted by alpha, so a transparent pixel's colour counts for nothing.
            std::int64_t alpha = 0, weightedLuma = 0;
            for (int y = r * blockHeight; y < (r + 1) * blockHeight; ++y) {
                const Rgba *row = pixels.data() + static_cast<std::size_t>(y) * width;
                for (int x = c * blockWidth; x < (c + 1) * blockWidth; ++x) {
                    const Rgba &p = row[x];
                    alpha += p.a;
                    weightedLuma += p.a * (kRed * p.r + kGreen * p.g + kBlue * p.b);
                }
            }
            // Average alpha >= 127.5 of 255, that is 2 * alpha >= 255 * pixels.
            const bool opaque = 2 * alpha >= 255 * blockPixels;
            // Luma of the opaque part > 127.5 of 255: weightedLuma / alpha / kWeights > 127.5.
            const bool bright = opaque && 2 * weightedLuma > 255 * kWeights * alpha;
            mtbm[c][r] = opaque && bright != invert ? kLit : kUnlit;
        }
    }
    return mtbm;
}

} // namespace quillet
