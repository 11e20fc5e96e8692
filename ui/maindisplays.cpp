// The three displays: building the 87 shapes from the geometry in displaygeometry.h, painting
// them, and the hit test that turns a press into a toggle.
#include "ui/main.h"

#include "app/app.h"
#include "app/shape.h"
#include "app/widgetcolours.h"
#include "core/editops.h"
#include "ui/displaygeometry.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>

using namespace quillet;

void Main::BuildD1()
{
    using namespace geometry;
    d1xo = kD1OriginX;
    d1yo = kD1OriginY;
    for (int i = 0; i < kD1Segments; ++i) {
        d1bm[i] = kUnlit;
        d1[i] = std::make_unique<RoundRectShape>();
    }
    RoundRectShape &prototype = *d1[0];
    prototype.rotation = kQuarterTurn;
    prototype.width = kBarThickness;
    prototype.height = kBarLength;
    prototype.borderColor = outlineColour(palette());
    prototype.fillColor = App::instance()->cDefault;
    prototype.cornerHeight = kBarCorner;
    prototype.cornerWidth = kBarCorner;
    prototype.borderWidth = kBorderWidth;

    for (int i = 1; i < kD1Segments; ++i) {
        App::CloneInto(prototype, *d1[i]);
        const bool vertical = i == 1 || i == 2 || i == 4 || i == 5; // B, C, E, F
        if (vertical)
            d1[i]->rotation = 0;
        if (i == 7) // DP
            d1[i]->height = kPointLength;
    }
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
    // Which finished D1 segment each D2 segment starts from.
    constexpr std::array<int, kD2Segments> kSource{0, 1, 2, 3, 4, 5, 6, 6, 1, 1, 1, 1, 1, 1, 7};
    for (int i = 0; i < kD2Segments; ++i) {
        RoundRectShape &segment = *d2[i];
        App::CloneInto(*d1[kSource[i]], segment);
        switch (i) {
        case 6: // G1
        case 7: // G2
            segment.height = kHalfBarLength;
            segment.width = kBarThickness;
            break;
        case 8:  // H, like a backslash
        case 13: // N
            segment.width = kThinBarThickness;
            segment.rotation = -kDiagonalLean;
            break;
        case 10: // K, like a slash
        case 11: // L
            segment.width = kThinBarThickness;
            segment.rotation = kDiagonalLean;
            break;
        case 9:  // J
        case 12: // M
            segment.width = kThinBarThickness;
            break;
        default:
            break;
        }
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
            mtxoff[c][r] = c * msp + mxo;
            mtyoff[c][r] = r * msp + myo;
        }
    }
}

void Main::Event_Paint(QPainter &painter)
{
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
    lStatus->setText(QString());
    const auto hits = [x, y](const Shape &shape, qint64 atX, qint64 atY) {
        return shape.contains(QPointF(x - atX, y - atY));
    };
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
            const Spread spread = (held & Qt::ShiftModifier)     ? Spread::Row
                                  : (held & Qt::ControlModifier) ? Spread::Column
                                                                 : Spread::Dot;
            clickDot(mtbm, c, r, spread);
        }
    }
    Refresh(kAllDisplays);
    return false;
}
