// The desktop's widget style with every control made out and the keyboard focus always shown.
#pragma once

#include <QProxyStyle>

// Wraps the application's style (Fusion on a Debian desktop) and changes three things:
// - every push button, text field, framed area and radio indicator gets an edge in
//   controlEdgeColour, which stands out from the window at least 3:1 on light and dark desktops
//   alike (Fusion's own edges reach about 2:1 on light and 1.2:1 on dark);
// - the control with the keyboard focus wears a two-pixel ring in focusRingColour instead,
//   whether the focus came by keyboard or by mouse;
// - no push button looks like the default one. The editor window flags every button as default
//   (Return presses the focused one), and Fusion draws a default button like a focused one,
//   so with all of them drawn that way Tab moved an invisible focus.
class ControlStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Takes `base` over; nullptr stands for the desktop's own style.
    explicit ControlStyle(QStyle *base = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};
