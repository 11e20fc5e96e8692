// Vector shapes that draw the LED segments and dots, centred on a draw point.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>

#include <array>

class QPainter;
class QRectF;

// Sizes in window pixels; rotation in radians, positive clockwise on screen about the centre.
class Shape {
public:
    virtual ~Shape() = default;

    double width = 0;
    double height = 0;
    double rotation = 0;
    QColor borderColor = Qt::black;
    double borderWidth = 1;
    QColor fillColor = Qt::white;

    void draw(QPainter &painter, QPointF drawPoint) const;
    // `offset` is the point relative to the draw point; the rectangle test, turned with the shape.
    bool contains(QPointF offset) const;

protected:
    Shape() = default;
    Shape(const Shape &) = default;
    Shape &operator=(const Shape &) = default;

private:
    friend class App; // App::CloneInto copies through copyFrom
    // The unturned outline of the shape, centred on the origin.
    // `grow` moves every edge outwards (inwards when negative), its rounding with it.
    virtual QPainterPath outlineOf(const QRectF &box, double grow) const = 0;
    virtual void copyFrom(const Shape &other) = 0;

    // The border is the ring between the outline grown and shrunk by half the border width:
    // filled as the outer shape in the border colour with the inner one in the fill colour over
    // it. Two plain outlines fill several times faster than a stroked one. Kept, turned, until
    // the geometry changes.
    struct Paths {
        QPainterPath outer;
        QPainterPath inner;
        std::array<double, 6> geometry{};
    };
    std::array<double, 6> geometryKey() const;
    const Paths &paths() const;
    virtual std::array<double, 2> corner() const { return {0, 0}; }
    mutable Paths cache;
    mutable bool cached = false;
};

class RoundRectShape final : public Shape {
public:
    // Width and height of the rounding at each corner; a corner as big as the bar rounds its end.
    double cornerWidth = 0;
    double cornerHeight = 0;

private:
    QPainterPath outlineOf(const QRectF &box, double grow) const override;
    void copyFrom(const Shape &other) override;
    std::array<double, 2> corner() const override { return {cornerWidth, cornerHeight}; }
};

class OvalShape final : public Shape {
private:
    QPainterPath outlineOf(const QRectF &box, double grow) const override;
    void copyFrom(const Shape &other) override;
};
