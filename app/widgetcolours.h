// Colouring one widget through its palette: the one place both windows set their colours.
#pragma once

#include <QPalette>

class QColor;
class QWidget;

// Sets `role` to `colour` in every colour group of the widget's own palette.
void setPaletteColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour);

// The colour of the widget's text: its foreground role (WindowText for labels).
void setTextColour(QWidget *widget, const QColor &colour);
