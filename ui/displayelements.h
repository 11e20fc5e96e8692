// The segments and dots of the editor's three displays as numbered lists, with what a person
// learns of each: its name, where it is, whether it is lit. The display keyboard and the
// accessibility interfaces both walk the displays through this one view.
#pragma once

#include "core/display.h"
#include "core/elementsteps.h"

#include <QRect>
#include <QString>

class Main;
class QWidget;
class Shape;

// One segment or dot. On the digits the index is the segment's mask bit (A = 0, …, DP last); on
// the matrix it counts the dots in reading order, row by row: row * 8 + column.
struct DisplayElement {
    quillet::Display display = quillet::Display::Seg7;
    int index = 0;
    bool operator==(const DisplayElement &) const = default;
};

class DisplayElements {
public:
    static int count(quillet::Display display);
    // "Digit 1, seven segments and point", "Digit 2, …", "Matrix, 8 by 8".
    static QString displayName(quillet::Display display);
    // "Segment A, top", "Segment G1, middle left", "Decimal point", "Row 1, column 1".
    static QString elementName(DisplayElement element);
    // Which bit of the mask the element is, what a firmware author needs next to its name, and
    // on a digit where it stands: "Bit 2 of the mask, 3 of 8", "Bit 7 of row 1's value".
    static QString elementDescription(DisplayElement element);

    explicit DisplayElements(Main &window);

    // Whether the window has built its shapes yet (it does so when it opens); no place or
    // extent is known before.
    bool built() const;

    bool isLit(DisplayElement element) const;
    const Shape &shape(DisplayElement element) const;
    // The element's centre and the box around its shape, border included, in window pixels.
    QPoint centre(DisplayElement element) const;
    QRectF extent(DisplayElement element) const;
    // Where the display is drawn, in window pixels.
    QRect area(quillet::Display display) const;
    // The output field that shows the display's mask.
    QWidget *maskField(quillet::Display display) const;

    // Exactly what a click on the element does: the window's own press handler at its centre
    // (so Shift and Ctrl held spread a dot's new state along its row or column).
    void toggle(DisplayElement element);

    // Where an arrow key leads from `element` within its display.
    DisplayElement afterStep(DisplayElement element, quillet::Step step) const;

private:
    Main &window;
};
