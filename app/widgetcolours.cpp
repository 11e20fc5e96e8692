// Palette edits shared by the main window and the About window.
#include "app/widgetcolours.h"

#include <QColor>
#include <QWidget>

void setPaletteColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    setPaletteColour(widget, widget->foregroundRole(), colour);
}
