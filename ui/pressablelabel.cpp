// A click made for a pressable label without the mouse.
#include "ui/pressablelabel.h"

#include <QCoreApplication>
#include <QMouseEvent>

PressableLabel::PressableLabel(QWidget *parent) : QLabel(parent) {}

void PressableLabel::press()
{
    const QPointF middle = QRectF(rect()).center();
    const QPointF global = mapToGlobal(middle);
    QMouseEvent down(QEvent::MouseButtonPress, middle, middle, global, Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, middle, middle, global, Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(this, &up);
}
