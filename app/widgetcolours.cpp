// Palette edits shared by the main window and the About window, and the contrast they keep.
#include "app/widgetcolours.h"

#include <QColor>
#include <QWidget>

#include <algorithm>
#include <array>

namespace {

// x to the power 2.4, as x squared times the fifth root of x squared, by Newton's method: exact
// to the last bit or two for the values of one 8-bit channel, and computed by the compiler.
constexpr double powerTwoPointFour(double x)
{
    if (x <= 0)
        return 0;
    const double square = x * x;
    double root = 1; // the fifth root of a square in (0, 1] lies in (0, 1]
    for (int i = 0; i < 64; ++i)
        root -= (root * root * root * root * root - square) / (5 * root * root * root * root);
    return square * root;
}

// sRGB's 8-bit channel values in linear light. A table made at compile time: the colour searches
// below ask for hundreds of luminances, and the maths library's pow() would be read into memory
// at start-up for nothing else.
constexpr std::array<double, 256> kLinearChannel = [] {
    std::array<double, 256> linear{};
    for (std::size_t i = 0; i < linear.size(); ++i) {
        const double c = static_cast<double>(i) / 255.0;
        linear[i] = c <= 0.04045 ? c / 12.92 : powerTwoPointFour((c + 0.055) / 1.055);
    }
    return linear;
}();

double linearChannel(int channel)
{
    return kLinearChannel[static_cast<std::size_t>(std::clamp(channel, 0, 255))];
}

double relativeLuminance(const QColor &colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linearChannel(rgb.red()) + 0.7152 * linearChannel(rgb.green()) +
           0.0722 * linearChannel(rgb.blue());
}

// Where black and white stand out equally: a background above it leaves black more room.
constexpr double kMiddleLuminance = 0.179;

// Black on a light background, white on a dark one: the way to stand out from it.
QColor farSideOf(const QColor &background)
{
    return relativeLuminance(background) > kMiddleLuminance ? QColor(Qt::black)
                                                            : QColor(Qt::white);
}

// The first mix of `colour` with `farSide`, from none to all of it, that is `enough`.
template <typename Enough>
QColor mixedUntil(const QColor &colour, const QColor &farSide, Enough enough)
{
    // 255 steps reach every 8-bit shade on the way.
    constexpr int kSteps = 255;
    const QColor from = colour.toRgb();
    for (int step = 0; step < kSteps; ++step) {
        const auto channel = [step](int a, int b) { return a + (b - a) * step / kSteps; };
        const QColor candidate(channel(from.red(), farSide.red()),
                               channel(from.green(), farSide.green()),
                               channel(from.blue(), farSide.blue()));
        if (enough(candidate))
            return candidate;
    }
    return farSide;
}

} // namespace

void setPaletteColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    setPaletteColour(widget, widget->foregroundRole(), colour);
}

double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor &background, const QColor &colour, double ratio)
{
    return mixedUntil(colour, farSideOf(background), [&](const QColor &candidate) {
        return contrastRatio(candidate, background) >= ratio;
    });
}

QColor labelColour(const QPalette &palette)
{
    const QColor window = palette.color(QPalette::Window);
    return contrastRatio(Qt::black, window) >= kTextContrast ? QColor(Qt::black)
                                                             : palette.color(QPalette::WindowText);
}

QColor controlEdgeColour(const QPalette &palette)
{
    // Aimed above the least, so that the smoothing of a curved or thin edge, which never covers
    // a whole pixel, does not take it below.
    constexpr double kEdgeAim = 3.5;
    const QColor window = palette.color(QPalette::Window);
    // Asked again for every control painted, always of the same window colour: the last answer
    // is kept.
    static QRgb lastWindow = 0;
    static QColor lastEdge;
    if (!lastEdge.isValid() || lastWindow != window.rgba()) {
        lastEdge = readableOn(window, window, kEdgeAim);
        lastWindow = window.rgba();
    }
    return lastEdge;
}

QColor outlineColour(const QPalette &palette)
{
    return contrastRatio(Qt::black, palette.color(QPalette::Window)) >= kEdgeContrast
               ? QColor(Qt::black)
               : controlEdgeColour(palette);
}

QColor focusRingColour(const QPalette &palette)
{
    // Apart from the window and from the other controls' edges alike, so that the focus shows
    // by lightness and not by hue alone.
    const QColor window = palette.color(QPalette::Window);
    const QColor edge = controlEdgeColour(palette);
    return mixedUntil(palette.color(QPalette::Highlight), farSideOf(window),
                      [&](const QColor &candidate) {
                          return contrastRatio(candidate, window) >= kEdgeContrast &&
                                 contrastRatio(candidate, edge) >= kEdgeContrast;
                      });
}
