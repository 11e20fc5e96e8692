// Contrast as WCAG 2.1 defines it, measured on rendered pixels rather than read from the code.
#pragma once

#include <QColor>
#include <QPoint>

class QImage;
class QRect;

namespace testsupport {

// Relative luminance of an sRGB colour: 0 for black, 1 for white.
double relativeLuminance(const QColor &colour);

// (lighter + 0.05) / (darker + 0.05): 1 for one colour against itself, 21 for black on white.
double contrastRatio(const QColor &a, const QColor &b);

// The colour most pixels of `area` share: what a text or a control stands on.
QColor commonestColour(const QImage &image, const QRect &area);

// The contrast of the pixel in `area` that stands out most from `background`. A text's own
// colour shows in full in the cores of its strokes, whatever the smoothing of their edges.
double strongestContrast(const QImage &image, const QRect &area, const QColor &background);

// The contrast of a text drawn inside `area` against what is behind it, which is taken from the
// area's outermost pixels, so the text must not reach them. Behind a gradient (a button's face)
// it is the contrast against the shade nearest to the text's colour.
double textContrast(const QImage &image, const QRect &area);

// How well the edge of `control` stands out from the pixels just outside it: on each side, at
// a third, a half and two thirds of its length, the strongest contrast between the pixel just
// outside and the three pixels just inside; the weakest of these twelve.
double edgeContrast(const QImage &image, const QRect &control);

// How well a shape's outline stands out from what surrounds the shape: walking from the
// shape's `centre` in `step` until the pixels match `background` again, the strongest
// contrast against `background` among the pixels that are no longer the centre's colour.
double outlineContrast(const QImage &image, QPoint centre, QPoint step, const QColor &background);

} // namespace testsupport
