// WCAG 2.1 relative luminance and contrast, and where to look for them in a rendered window.
#include "tests/support/contrast.h"

#include <QHash>
#include <QImage>
#include <QRect>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace testsupport {

namespace {

// Converts an 8-bit sRGB channel to linear light. For example, 128 gives c≈0.502, which is above
// 0.04045, so ((0.502+0.055)/1.055)^2.4 ≈ 0.216. Values up to 10 (c ≤ 0.04045) take the straight
// segment c/12.92.
double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(const QColor &colour)
{
    // toRgb reads colours held in another spec as RGB channels. The three weights sum to 1, so
    // white gives exactly 1.
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.red()) + 0.7152 * linear(rgb.green()) + 0.0722 * linear(rgb.blue());
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    // The order of the arguments does not matter. Black against white gives (1+0.05)/(0+0.05) =
    // 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor commonestColour(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    // Clipping to the image keeps pixel() in range. An area outside the image counts nothing and
    // gives an invalid QColor.
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000];
    // On a tie, the winner is the first maximum in QHash iteration order, which is unspecified.
    const auto most = std::max_element(counts.cbegin(), counts.cend());
    return most == counts.cend() ? QColor() : QColor(most.key());
}

double strongestContrast(const QImage &image, const QRect &area, const QColor &background)
{
    // The count starts at 1, the lowest ratio possible, so an empty or off-image area gives 1.
    double strongest = 1;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            strongest = std::max(strongest, contrastRatio(image.pixelColor(x, y), background));
    return strongest;
}

double textContrast(const QImage &image, const QRect &area)
{
    const QRect inside = area & image.rect();
    // The background is the set of distinct colours on the clipped area's four border lines.
    QSet<QRgb> behind;
    for (int x = inside.left(); x <= inside.right(); ++x)
        behind << image.pixel(x, inside.top()) << image.pixel(x, inside.bottom());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        behind << image.pixel(inside.left(), y) << image.pixel(inside.right(), y);
    // The pixel that stands out most from all of the background, by its weakest contrast.
    double strongest = 1;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Each pixel is scored by its weakest contrast against any border colour, so a pixel
            // that matches one border shade scores 1. The cost is pixels times border colours.
            double weakest = 21;
            for (const QRgb shade : behind)
                weakest = std::min(weakest, contrastRatio(pixel, QColor(shade)));
            strongest = std::max(strongest, weakest);
        }
    }
    return strongest;
}

double edgeContrast(const QImage &image, const QRect &control)
{
    struct Side {
        QPoint start;  // the side's first pixel inside the control
        QPoint along;  // one pixel along the side
        QPoint inward; // one pixel into the control
        int length;
    };
    // For each side, start is the control's own first pixel on that side, and inward points into
    // the control.
    const Side sides[] = {
        {control.topLeft(), {1, 0}, {0, 1}, control.width()},
        {control.bottomLeft(), {1, 0}, {0, -1}, control.width()},
        {control.topLeft(), {0, 1}, {1, 0}, control.height()},
        {control.topRight(), {0, 1}, {-1, 0}, control.height()},
    };
    constexpr int kDepth = 3;
    double weakest = 21;
    for (const Side &side : sides) {
        // The samples sit at a third, a half and two thirds of each side. For example, a width of
        // 90 samples the top and bottom at 30, 45 and 60.
        for (const int along : {side.length / 3, side.length / 2, side.length * 2 / 3}) {
            const QPoint onEdge = side.start + side.along * along;
            // The outside pixel is one step outward from the edge and is not clipped, so the
            // control must lie at least one pixel inside the image.
            const QColor outside = image.pixelColor(onEdge - side.inward);
            double strongest = 1;
            // Depth 0 is the edge pixel itself. Taking the best of three counts either a one-pixel
            // border or a rim set slightly inside.
            for (int depth = 0; depth < kDepth; ++depth)
                strongest = std::max(
                    strongest,
                    contrastRatio(image.pixelColor(onEdge + side.inward * depth), outside));
            // The weakest of the twelve samples decides, so one faint side lowers the result.
            weakest = std::min(weakest, strongest);
        }
    }
    return weakest;
}

double outlineContrast(const QImage &image, QPoint centre, QPoint step, const QColor &background)
{
    constexpr int kFarthest = 40; // pixels; every shape is smaller
    // The centre's colour is the fill. Pixels are skipped until the walk first leaves it.
    const QRgb fill = image.pixel(centre);
    const QRgb outside = background.rgb();
    bool leftTheFill = false;
    double strongest = 1;
    QPoint at = centre;
    // The walk stops after 40 steps or at the image border, whichever comes first.
    for (int i = 0; i < kFarthest && image.rect().contains(at); ++i, at += step) {
        const QRgb pixel = image.pixel(at);
        leftTheFill = leftTheFill || pixel != fill;
        if (!leftTheFill)
            continue;
        // Only an exact match with background.rgb() ends the walk. If the first pixel past the
        // fill is already the background, the result is 1.
        if (pixel == outside)
            return strongest;
        strongest = std::max(strongest, contrastRatio(QColor(pixel), background));
    }
    // A result of 0 tells this case apart from the lowest real ratio, 1.
    return 0; // never came back to the background: not a shape on it
}

} // namespace testsupport
