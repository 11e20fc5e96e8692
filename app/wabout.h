// STUB: the About window.
#pragma once
#include <QWidget>
class wAbout : public QWidget {
    Q_OBJECT
public:
    explicit wAbout(QWidget *parent = nullptr) : QWidget(parent, Qt::Popup) {}
    // Shows the window as a popover against `anchor`, fully on screen.
    void showAttachedTo(QWidget *anchor) { (void)anchor; show(); }
};
