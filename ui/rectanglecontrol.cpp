// Paints the rectangle control: fill, then a border inside the widget's bounds.
#include "ui/rectanglecontrol.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPen>

RectangleControl::RectangleControl(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground); // corners outside the rounding show the window
    setFocusPolicy(Qt::NoFocus);
}

void RectangleControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(borderColor, borderThickness));
    painter.setBrush(fillColor);
    const double inset = borderThickness / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    painter.drawRoundedRect(box, cornerSize / 2, cornerSize / 2);
}

void RectangleControl::mousePressEvent(QMouseEvent *event) { event->accept(); }
