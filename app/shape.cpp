// Drawing and hit-testing of the display shapes.
#include "shape.h"

#include "hittest.h"

#include <QPainter>
#include <QPen>

#include <numbers>

void Shape::draw(QPainter &painter, QPointF drawPoint) const
{
    painter.save();
    painter.translate(drawPoint);
    painter.rotate(rotation * 180.0 / std::numbers::pi); // Qt turns clockwise for y-down
    painter.setPen(QPen(borderColor, borderWidth));
    painter.setBrush(fillColor);
    drawBody(painter, QRectF(-width / 2, -height / 2, width, height));
    painter.restore();
}

bool Shape::contains(QPointF offset) const
{
    return quillet::rotatedRectContains(width, height, rotation, offset.x(), offset.y());
}

void RoundRectShape::drawBody(QPainter &painter, const QRectF &box) const
{
    // Qt clamps radii to half the side, so a 15 corner on a 14 bar gives a fully round end.
    painter.drawRoundedRect(box, cornerWidth / 2, cornerHeight / 2);
}

void RoundRectShape::copyFrom(const Shape &other)
{
    *this = static_cast<const RoundRectShape &>(other);
}

void OvalShape::drawBody(QPainter &painter, const QRectF &box) const { painter.drawEllipse(box); }

void OvalShape::copyFrom(const Shape &other) { *this = static_cast<const OvalShape &>(other); }
