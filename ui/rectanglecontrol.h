// A plain rounded rectangle with a border, used to mark areas and as the status bar.
#pragma once

#include <QColor>
#include <QWidget>

class RectangleControl : public QWidget {
    Q_OBJECT
public:
    explicit RectangleControl(QWidget *parent = nullptr);

    QColor borderColor = Qt::black;
    QColor fillColor = Qt::white;
    double borderThickness = 1.0;
    double cornerSize = 0.0;

protected:
    void paintEvent(QPaintEvent *event) override;
    // Presses on the rectangle (or its labels) belong to it, not to the window beneath.
    void mousePressEvent(QMouseEvent *event) override;
};
