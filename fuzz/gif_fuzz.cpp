// Fuzzes the GIF decoder and the composition of its frames (without Qt): every image lies on the
// screen with an index per pixel and a delay a player honours, and each composed frame is what
// the rules give, checked pixel by pixel against the canvas before it and the one before that.
#include "fuzz/fuzzcheck.h"
#include "picture/gifcanvas.h"
#include "picture/gifdecoder.h"

#include <cstdint>
#include <vector>

using fuzzcheck::check;
using picture::GifImage;

namespace {

// Large screens are refused before the canvas is made (the sink's limits); the fuzzer keeps
// them small so that a run stays quick.
constexpr int kLargestScreenPixels = 1 << 16;

bool samePixel(const quillet::Rgba &a, const quillet::Rgba &b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

void checkImage(const GifImage &image, int width, int height)
{
    check(image.left >= 0 && image.top >= 0 && image.width >= 0 && image.height >= 0,
          "an image with a negative place or size");
    check(image.left + image.width <= width && image.top + image.height <= height,
          "an image beyond the screen");
    check(image.indices.size() == std::size_t(image.width) * std::size_t(image.height),
          "not one index a pixel");
    for (const std::int16_t index : image.indices)
        check(index == GifImage::kLeftOut || (index >= 0 && index < 256), "an index beyond 8 bits");
    check(image.delayMs > 10 && image.delayMs <= 655350, "a delay no player shows");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    picture::GifDecoder decoder({data, size});
    const int width = decoder.screenWidth(), height = decoder.screenHeight();
    if (std::int64_t{width} * height > kLargestScreenPixels)
        return 0;
    picture::GifCanvas canvas(width, height);
    const auto at = [width](int x, int y) {
        return std::size_t(y) * std::size_t(width) + std::size_t(x);
    };
    // The canvas the last image was drawn on (after the disposal of the one before it), and
    // that image: "restore to previous" returns its area to that canvas.
    std::vector<quillet::Rgba> lastBase(canvas.pixels().begin(), canvas.pixels().end());
    std::optional<GifImage> last;
    while (const std::optional<GifImage> image = decoder.next()) {
        checkImage(*image, width, height);
        std::vector<quillet::Rgba> base(canvas.pixels().begin(), canvas.pixels().end());
        if (last) {
            for (int y = last->top; y < last->top + last->height; ++y) {
                for (int x = last->left; x < last->left + last->width; ++x) {
                    if (last->disposal == GifImage::Disposal::Background)
                        base[at(x, y)] = {0, 0, 0, 0};
                    else if (last->disposal == GifImage::Disposal::Previous)
                        base[at(x, y)] = lastBase[at(x, y)];
                }
            }
        }
        std::vector<quillet::Rgba> expected = base;
        for (int y = 0; y < image->height; ++y) {
            for (int x = 0; x < image->width; ++x) {
                const std::int16_t index =
                    image->indices[std::size_t(y) * std::size_t(image->width) + std::size_t(x)];
                if (index != GifImage::kLeftOut &&
                    !(image->transparent && index == *image->transparent))
                    expected[at(image->left + x, image->top + y)] =
                        image->palette[std::size_t(index)];
            }
        }
        canvas.draw(*image);
        const std::span<const quillet::Rgba> shown = canvas.pixels();
        for (std::size_t i = 0; i < expected.size(); ++i) {
            check(samePixel(shown[i], expected[i]), "a pixel composed against the rules");
            check(shown[i].a == 0 || shown[i].a == 255, "a pixel neither opaque nor transparent");
        }
        lastBase = std::move(base);
        last = image;
    }
    return 0;
}
