// The ring around the display element that has the keyboard focus.
#pragma once

#include <QWidget>

class Shape;

// Drawn over the window's own painting by a child of its own, so the window's paint handler
// stays as it is. Presses pass through it to the window, and it never takes the focus.
class ElementFocusRing : public QWidget {
    Q_OBJECT
public:
    explicit ElementFocusRing(QWidget *window);

    // Surrounds `shape`, drawn centred on `centre` (window coordinates), and shows.
    void surround(const Shape &shape, QPointF centre);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The shape's size and turn, kept for painting.
    double width = 0;
    double height = 0;
    double rotation = 0;
    double borderWidth = 0;
};
