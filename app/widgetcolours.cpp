// Palette edits shared by the main window and the About window, and the contrast they keep.
#include "app/widgetcolours.h"

#include <QColor>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

double linearChannel(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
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
    return readableOn(window, window, kEdgeAim);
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
