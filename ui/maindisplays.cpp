// The three displays: building the 87 shapes from the geometry in displaygeometry.h, painting
// them, and the hit test that turns a press into a toggle.
#include "ui/main.h"

#include "app/app.h"
#include "app/shape.h"
#include "app/widgetcolours.h"
#include "core/editops.h"
#include "core/segments.h"
#include "ui/displaygeometry.h"
#include "ui/statusline.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>

using namespace quillet;

namespace {

// The finished digit 1 segment a digit 2 segment starts from: the one of the same letter, else
// the middle bar for a bar across and the upper right bar for the centre bars and diagonals.
int d1SegmentToCopy(const Segment &segment)
{
    // The bit returned here is used by BuildD2 as an index into d1, so each seven-segment entry's
    // bit must lie below kD1Segments. A letter found among the seven segments returns that entry's
    // bit at the first match.
    for (const Segment &own : kSeg7Segments) {
        if (own.letter == segment.letter)
            return own.bit;
    }
    // Both fallbacks are looked up by letter when compiled, not by position in the table.
    constexpr int middle = segmentLettered(quillet::Display::Seg7, "G").bit;
    constexpr int upperRight = segmentLettered(quillet::Display::Seg7, "B").bit;
    // A fourteen-segment letter with no seven-segment match falls here. A bar across copies G; any
    // other stroke, a diagonal among them, copies B, which BuildD2 then resizes and leans.
    return segment.stroke == Stroke::Across ? middle : upperRight;
}

} // namespace

// BuildD2 clones d1's shapes, so this must run first; running it again replaces every shape and
// unlights every segment.
void Main::BuildD1()
{
    using namespace geometry;
    d1xo = kD1OriginX;
    d1yo = kD1OriginY;
    for (int i = 0; i < kD1Segments; ++i) {
        d1bm[i] = kUnlit;
        d1[i] = std::make_unique<RoundRectShape>();
    }
    // Only d1[0] is styled in full and the others copy it, so a change of colour, corner or border
    // made here reaches every seven-segment bar.
    RoundRectShape &prototype = *d1[0];
    prototype.rotation = kQuarterTurn;
    prototype.width = kBarThickness;
    prototype.height = kBarLength;
    prototype.borderColor = outlineColour(palette());
    prototype.fillColor = App::instance()->cDefault;
    prototype.cornerHeight = kBarCorner;
    prototype.cornerWidth = kBarCorner;
    prototype.borderWidth = kBorderWidth;

    // The prototype is A, a bar across; the others follow their strokes.
    for (int i = 1; i < kD1Segments; ++i) {
        // Each bar starts as a copy of the prototype; a Down stroke stands upright again and a
        // Point stroke is shortened, while an Across stroke keeps the prototype's quarter turn and
        // length.
        App::CloneInto(prototype, *d1[i]);
        const Stroke stroke = kSeg7Segments[i].stroke;
        if (stroke == Stroke::Down)
            d1[i]->rotation = 0;
        if (stroke == Stroke::Point)
            d1[i]->height = kPointLength;
    }
    // The offsets are relative to the display's origin, so changing kD1OriginX or kD1OriginY moves
    // the whole digit.
    for (int i = 0; i < kD1Segments; ++i) {
        d1xoff[i] = d1xo + kD1Offsets[i].dx;
        d1yoff[i] = d1yo + kD1Offsets[i].dy;
    }
}

void Main::BuildD2()
{
    using namespace geometry;
    d2xo = kD2OriginX;
    d2yo = kD2OriginY;
    for (int i = 0; i < kD2Segments; ++i) {
        d2bm[i] = kUnlit;
        d2[i] = std::make_unique<RoundRectShape>();
    }
    for (int i = 0; i < kD2Segments; ++i) {
        const Segment &segment = kSeg14Segments[i];
        RoundRectShape &shape = *d2[i];
        // Each shape starts from the chosen seven-segment shape, keeping its colours, corners and
        // border. Only the length, thickness and lean for its bar kind are then overridden.
        App::CloneInto(*d1[d1SegmentToCopy(segment)], shape);
        // A half bar gets the full thickness back as well as half the length. An inner bar keeps
        // its source's length but is thinner.
        if (segment.bar == Bar::Half) {
            shape.height = kHalfBarLength;
            shape.width = kBarThickness;
        } else if (segment.bar == Bar::Inner) {
            shape.width = kThinBarThickness;
        }
        // Strokes other than the two diagonals keep the rotation of the bar they were cloned from.
        if (segment.stroke == Stroke::Backslash)
            shape.rotation = -kDiagonalLean;
        else if (segment.stroke == Stroke::Slash)
            shape.rotation = kDiagonalLean;
        d2xoff[i] = d2xo + kD2Offsets[i].dx;
        d2yoff[i] = d2yo + kD2Offsets[i].dy;
    }
}

void Main::BuildMatrix()
{
    using namespace geometry;
    mxo = kMatrixOriginX;
    myo = kMatrixOriginY;
    msp = kDotSpacing;
    for (int c = 0; c < kMatrixSize; ++c) {
        for (int r = 0; r < kMatrixSize; ++r) {
            mtbm[c][r] = kUnlit;
            mt[c][r] = std::make_unique<OvalShape>();
            OvalShape &dot = *mt[c][r];
            dot.width = kDotDiameter;
            dot.height = kDotDiameter;
            dot.borderColor = outlineColour(palette());
            dot.fillColor = App::instance()->cDefault;
            dot.borderWidth = kBorderWidth;
            // Dots are indexed column first: mt[2][3] sits two spacings right of mxo and three
            // below myo, at (2*msp + mxo, 3*msp + myo).
            mtxoff[c][r] = c * msp + mxo;
            mtyoff[c][r] = r * msp + myo;
        }
    }
}

// Matrix indexes run row by row: index kMatrixSize + 2 is column 2 of row 1, looked up as
// mt[2][1].
const Shape *Main::elementShape(Display display, int index) const
{
    switch (display) {
    case Display::Seg7:
        return d1.at(index).get();
    case Display::Seg14:
        return d2.at(index).get();
    case Display::Matrix:
        break;
    }
    // Matrix, and any value not handled by the switch, reaches this lookup.
    return mt.at(index % kMatrixSize).at(index / kMatrixSize).get();
}

QPoint Main::elementCentre(Display display, int index) const
{
    switch (display) {
    case Display::Seg7:
        // The point returned is the same offset that Event_Paint and the hit test pass for that
        // shape.
        return QPoint(d1xoff.at(index), d1yoff.at(index));
    case Display::Seg14:
        return QPoint(d2xoff.at(index), d2yoff.at(index));
    case Display::Matrix:
        break;
    }
    const int c = index % kMatrixSize, r = index / kMatrixSize;
    return QPoint(mtxoff.at(c).at(r), mtyoff.at(c).at(r));
}

void Main::Event_Paint(QPainter &painter)
{
    // Displays are painted in order, seven-segment, then fourteen-segment, then matrix, so a later
    // shape covers an earlier one where they overlap.
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < kD1Segments; ++i)
        d1[i]->draw(painter, QPointF(d1xoff[i], d1yoff[i]));
    for (int i = 0; i < kD2Segments; ++i)
        d2[i]->draw(painter, QPointF(d2xoff[i], d2yoff[i]));
    for (int c = 0; c < kMatrixSize; ++c)
        for (int r = 0; r < kMatrixSize; ++r)
            mt[c][r]->draw(painter, QPointF(mtxoff[c][r], mtyoff[c][r]));
}

bool Main::Event_MouseDown(qint64 x, qint64 y)
{
    // Every press clears the status line first, even one that misses every shape.
    lStatus->setText(QString());
    // The press is moved into the shape's own coordinates: a press at (100, 50) on a shape drawn
    // at (90, 40) is tested as (10, 10).
    const auto hits = [x, y](const Shape &shape, qint64 atX, qint64 atY) {
        return shape.contains(QPointF(x - atX, y - atY));
    };
    // Every shape containing the point toggles, so where shapes overlap, a single press toggles
    // them all.
    for (int i = 0; i < kD1Segments; ++i) {
        if (hits(*d1[i], d1xoff[i], d1yoff[i]))
            d1bm[i] = toggled(d1bm[i]);
    }
    for (int i = 0; i < kD2Segments; ++i) {
        if (hits(*d2[i], d2xoff[i], d2yoff[i]))
            d2bm[i] = toggled(d2bm[i]);
    }
    for (int c = 0; c < kMatrixSize; ++c) {
        for (int r = 0; r < kMatrixSize; ++r) {
            if (!hits(*mt[c][r], mtxoff[c][r], mtyoff[c][r]))
                continue;
            // Asked of the keyboard now, not taken from the press; Shift wins over Ctrl.
            const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
            // With Shift and Ctrl both held, Row is chosen.
            const Spread spread = (held & Qt::ShiftModifier)     ? Spread::Row
                                  : (held & Qt::ControlModifier) ? Spread::Column
                                                                 : Spread::Dot;
            clickDot(mtbm, c, r, spread);
        }
    }
    // All displays are refreshed after any press, hit or not, and the press is always reported as
    // not handled.
    Refresh(kAllDisplays);
    return false;
}
