// Colouring widgets through their palettes, and the colours that keep both windows readable on
// a light and on a dark desktop: the one place both windows take their colours from.
#pragma once

#include <QPalette>

class QColor;
class QWidget;

// Sets `role` to `colour` in every colour group of the widget's own palette.
void setPaletteColour(QWidget *widget, QPalette::ColorRole role, const QColor &colour);

// The colour of the widget's text: its foreground role (WindowText for labels).
void setTextColour(QWidget *widget, const QColor &colour);

// The least contrast (WCAG 2.1 AA) the windows keep against what lies behind: text, and the
// edges that make out a control or an LED (its outline, the focus ring).
inline constexpr double kTextContrast = 4.5;
inline constexpr double kEdgeContrast = 3.0;

// WCAG 2.1 contrast of two colours: 1 for a colour against itself, 21 for black on white.
double contrastRatio(const QColor &a, const QColor &b);

// `colour` itself where it stands out from `background` by `ratio`; else `colour` mixed with
// black (on a light background) or with white (on a dark one), just enough that it does.
QColor readableOn(const QColor &background, const QColor &colour, double ratio);

// Text of labels: black wherever black reads on the palette's window, else the palette's own
// text colour.
QColor labelColour(const QPalette &palette);

// The edge of a control: the window's own colour, moved just far enough to stand out from it.
QColor controlEdgeColour(const QPalette &palette);

// The outline of the LEDs and the status bar: black wherever it stands out from the palette's
// window, else the controls' edge colour.
QColor outlineColour(const QPalette &palette);

// The ring around the control that has the keyboard focus: the palette's highlight, moved
// just far enough to stand out from the window and from the controls' edges.
QColor focusRingColour(const QPalette &palette);
