// Control edges and focus rings drawn over the base style's panels and frames.
#include "app/controlstyle.h"

#include "app/widgetcolours.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOption>

#include <algorithm>

namespace {

enum class Outline { Rounded, Square, Round };

// Matches the corners of Fusion's buttons and text fields.
constexpr qreal kCornerRadius = 2.0;
constexpr qreal kEdgeWidth = 1.0;
// A one-pixel circle is smoothed over two pixels everywhere, too faint to show its colour.
constexpr qreal kRoundEdgeWidth = 1.5;
constexpr qreal kFocusRingWidth = 2.0;

// The edge on the control's outermost pixels, or the focus ring on the outermost two.
void drawEdge(const QStyleOption &option, QPainter &painter, Outline outline)
{
    const bool focused = option.state & QStyle::State_HasFocus;
    const qreal width = focused                     ? kFocusRingWidth
                        : outline == Outline::Round ? kRoundEdgeWidth
                                                    : kEdgeWidth;
    const QColor colour =
        focused ? focusRingColour(option.palette) : controlEdgeColour(option.palette);
    // The ring between the outline and the outline moved `width` inwards, filled: the same
    // pixels as a pen of that width along the middle of the ring, without the cost of stroking.
    const QRectF outer(option.rect);
    const QRectF inner = outer.adjusted(width, width, -width, -width);
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    switch (outline) {
    case Outline::Rounded:
        ring.addRoundedRect(outer, kCornerRadius + width / 2, kCornerRadius + width / 2);
        ring.addRoundedRect(inner, std::max(0.0, kCornerRadius - width / 2),
                            std::max(0.0, kCornerRadius - width / 2));
        break;
    case Outline::Square:
        ring.addRect(outer);
        ring.addRect(inner);
        break;
    case Outline::Round:
        ring.addEllipse(outer);
        ring.addEllipse(inner);
        break;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ring, colour);
    painter.restore();
}

} // namespace

ControlStyle::ControlStyle(QStyle *base) : QProxyStyle(base) {}

void ControlStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                 QPainter *painter, const QWidget *widget) const
{
    // The base style draws the control as if unfocused; the edge or ring goes on top.
    const auto drawBaseThenEdge = [&](auto copy, Outline outline) {
        copy.state &= ~State_HasFocus;
        QProxyStyle::drawPrimitive(element, &copy, painter, widget);
        drawEdge(*option, *painter, outline);
    };
    switch (element) {
    case PE_PanelButtonCommand:
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            QStyleOptionButton copy = *button;
            copy.features &= ~QStyleOptionButton::DefaultButton;
            drawBaseThenEdge(copy, Outline::Rounded);
            return;
        }
        break;
    case PE_FrameLineEdit:
    case PE_Frame:
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option)) {
            drawBaseThenEdge(*frame, element == PE_Frame ? Outline::Square : Outline::Rounded);
            return;
        }
        break;
    case PE_IndicatorRadioButton:
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            drawBaseThenEdge(*button, Outline::Round);
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}
