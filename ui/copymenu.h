// The output fields' context menu: Qt's own items, then the display's mask copied for the chips
// that drive that display, active-low, or as a C declaration; the matrix's field also has a
// Frames submenu, which shows or hides the frames and copies them as an animation.
#pragma once

#include "core/displaymodel.h"

#include <QObject>
#include <QPoint>

class Main;
class QMenu;
class QWidget;

// Opens on the right button, the Menu key and Shift+F10. Each copy takes the display as it now
// stands, in the selected output format, whatever the field holds; nothing but the clipboard and
// the status line changes.
class CopyMenu : public QObject {
    Q_OBJECT
public:
    // Gives the window's three output fields the menu; the window owns it.
    explicit CopyMenu(Main *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The output field that a watched object is, or belongs to (the matrix field's viewport):
    // the menu watches nothing else.
    QWidget *fieldOf(QObject *watched) const;
    quillet::Display displayOf(const QWidget *field) const;
    void popUp(QWidget *field, QPoint globalPosition);
    void addCopies(QMenu *menu, quillet::Display display);
    // The matrix's frames: the strip shown or hidden, and the animation copied as C.
    void addFrameItems(QMenu *menu);

    Main *window;
    // The fields, kept here: they still send events while the window that owns them is being
    // destroyed, when the window's members can no longer be read.
    QWidget *d1Field;
    QWidget *d2Field;
    QWidget *matrixField;
    QWidget *matrixViewport;
};
