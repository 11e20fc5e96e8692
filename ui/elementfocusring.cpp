// The keyboard focus ring of the displays: a pill or circle just outside the element's outline.
#include "ui/elementfocusring.h"

#include "app/shape.h"
#include "app/widgetcolours.h"
#include "core/turn.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// A clear gap between the element's border and the ring, at least one whole pixel of the window
// however the edges fall, so the ring never reads as part of the element; the ring as wide as
// the controls' focus rings.
constexpr double kGap = 2.0;
constexpr double kRingWidth = 2.0;

} // namespace

ElementFocusRing::ElementFocusRing(QWidget *window) : QWidget(window)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus); // a child made after its window shows stays hidden until shown
}

void ElementFocusRing::surround(const Shape &shape, QPointF centre)
{
    width = shape.width;
    height = shape.height;
    rotation = shape.rotation;
    borderWidth = shape.borderWidth;
    // Room for the turned ring in any direction: half the diagonal of its box.
    const double reach = std::hypot(width, height) / 2 + borderWidth / 2 + kGap + kRingWidth + 1;
    const int half = static_cast<int>(std::ceil(reach));
    setGeometry(QRect(QPoint(static_cast<int>(std::lround(centre.x())) - half,
                             static_cast<int>(std::lround(centre.y())) - half),
                      QSize(2 * half, 2 * half)));
    raise();
    show();
    update();
}

void ElementFocusRing::paintEvent(QPaintEvent *)
{
    // The ring follows the element's outline at a distance: a pill around a bar, a circle around
    // a dot. Its middle line lies outside the border by the gap plus half the ring's width.
    const double grow = borderWidth / 2 + kGap + kRingWidth / 2;
    const QRectF box(-width / 2 - grow, -height / 2 - grow, width + 2 * grow, height + 2 * grow);
    const double radius = std::min(width, height) / 2 + grow;
    QPainterPath ring;
    ring.addRoundedRect(box, radius, radius);

    const auto [sine, cosine] = quillet::turnOf(rotation); // clockwise on screen, y down
    const QTransform turn(cosine, sine, -sine, cosine, 0, 0);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(QRectF(rect()).center());
    painter.setTransform(turn, true);
    painter.setPen(QPen(focusRingColour(palette()), kRingWidth));
    painter.drawPath(ring);
}
