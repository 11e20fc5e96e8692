// A label that acts when pressed, such as the version label that opens the About window.
#pragma once

#include <QLabel>

// What a press does is the window's to decide, from the presses it sees through its event
// filter; press() makes one without a mouse, for assistive technology, which sees the label
// as a button it can press.
class PressableLabel : public QLabel {
    Q_OBJECT
public:
    explicit PressableLabel(QWidget *parent = nullptr);

    // A left press at the label's middle, as the mouse makes it.
    void press();
};
