// Only the last image's area ever changes on disposal, so restoring it copies that area alone.
#include "picture/gifcanvas.h"

namespace picture {

namespace {

// Background disposal clears to this transparent value, never to the GIF's own background colour.
constexpr quillet::Rgba kTransparent{0, 0, 0, 0};

} // namespace

GifCanvas::GifCanvas(int width, int height)
    : width(width), canvas(std::size_t(width) * std::size_t(height), kTransparent)
{}

// Before the first draw the recorded area is empty and its disposal Keep, so the first call
// changes nothing.
void GifCanvas::dispose()
{
    if (lastDisposal == GifImage::Disposal::Keep)
        return;
    const bool toBackground = lastDisposal == GifImage::Disposal::Background;
    for (int y = lastTop; y < lastTop + lastHeight; ++y) {
        for (int x = lastLeft; x < lastLeft + lastWidth; ++x) {
            const std::size_t at = std::size_t(y) * std::size_t(width) + std::size_t(x);
            // beforeLast is filled only when the last image's disposal was Previous, which is
            // exactly when this branch reads it.
            canvas[at] = toBackground ? kTransparent : beforeLast[at];
        }
    }
}

void GifCanvas::draw(const GifImage &image)
{
    dispose();
    // The snapshot is taken after the earlier disposal but before this image draws, so restoring
    // brings back what lay beneath it.
    if (image.disposal == GifImage::Disposal::Previous)
        beforeLast = canvas;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const std::int16_t index =
                image.indices[std::size_t(y) * std::size_t(image.width) + std::size_t(x)];
            // Pixels the data never reached, and the transparent index, keep what lies beneath.
            if (index == GifImage::kLeftOut || (image.transparent && index == *image.transparent))
                continue;
            // On an 8-wide canvas, pixel (1,0) of an image at left 3, top 1 lands at index
            // (1+0)*8+4 = 12.
            canvas[std::size_t(image.top + y) * std::size_t(width) + std::size_t(image.left + x)] =
                image.palette[std::size_t(index)];
        }
    }
    lastLeft = image.left;
    lastTop = image.top;
    lastWidth = image.width;
    lastHeight = image.height;
    lastDisposal = image.disposal;
}

} // namespace picture
