// Drawing and hit-testing of the display shapes.
#include "shape.h"

#include "hittest.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QTransform>

std::array<double, 6> Shape::geometryKey() const
{
    const auto [cw, ch] = corner();
    return {width, height, rotation, borderWidth, cw, ch};
}

const Shape::Paths &Shape::paths() const
{
    const std::array<double, 6> key = geometryKey();
    if (!cached || cache.geometry != key) {
        QTransform turn;
        turn.rotateRadians(rotation); // clockwise on screen, since y grows downwards
        cache.body = turn.map(outlineOf(QRectF(-width / 2, -height / 2, width, height)));
        QPainterPathStroker stroker; // the same joins as a plain QPen of this width
        stroker.setWidth(borderWidth);
        stroker.setJoinStyle(Qt::BevelJoin);
        cache.border = stroker.createStroke(cache.body);
        cache.geometry = key;
        cached = true;
    }
    return cache;
}

void Shape::draw(QPainter &painter, QPointF drawPoint) const
{
    const Paths &p = paths();
    painter.translate(drawPoint);
    painter.fillPath(p.body, fillColor);
    painter.fillPath(p.border, borderColor);
    painter.translate(-drawPoint);
}

bool Shape::contains(QPointF offset) const
{
    return quillet::rotatedRectContains(width, height, rotation, offset.x(), offset.y());
}

QPainterPath RoundRectShape::outlineOf(const QRectF &box) const
{
    // Qt clamps radii to half the side, so a 15 corner on a 14 bar gives a fully round end.
    QPainterPath path;
    path.addRoundedRect(box, cornerWidth / 2, cornerHeight / 2);
    return path;
}

void RoundRectShape::copyFrom(const Shape &other)
{
    *this = static_cast<const RoundRectShape &>(other);
}

QPainterPath OvalShape::outlineOf(const QRectF &box) const
{
    QPainterPath path;
    path.addEllipse(box);
    return path;
}

void OvalShape::copyFrom(const Shape &other) { *this = static_cast<const OvalShape &>(other); }
