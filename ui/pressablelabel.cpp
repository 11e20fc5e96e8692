// A click made for a pressable label without the mouse.
#include "ui/pressablelabel.h"

#include <QCoreApplication>
#include <QMouseEvent>

PressableLabel::PressableLabel(QWidget *parent) : QLabel(parent) {}

void PressableLabel::press()
{
    // The press alone: whoever acts on the label acts on its presses.
    const QPointF middle = QRectF(rect()).center();
    QMouseEvent down(QEvent::MouseButtonPress, middle, middle, mapToGlobal(middle), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &down);
}
