// The About window: name, version, rights notice, build label and the maker's web link.
#pragma once

#include <QWidget>

class QLabel;
class QPainter;
class UrlLink;

// A popover (a Qt::Popup window, so a press outside dismisses it, and then does what it would
// have done without the popover) created anew for each opening. Its controls are built in the
// constructor from one geometry table, and Event_Opening fills them at once, so a freshly made
// window already shows every text. Closing only hides it; whoever made it owns it.
class wAbout : public QWidget {
    Q_OBJECT
public:
    explicit wAbout(QWidget *parent = nullptr);

    // Shows the window above `anchor` with right edges aligned, moved as little as needed to
    // lie wholly within the anchor screen's available area.
    void showAttachedTo(QWidget *anchor);

    // The top left corner for a window of `size` attached to `anchor` (global coordinates)
    // on a screen whose available area is `available`.
    static QPoint popoverPosition(const QRect &anchor, const QSize &size, const QRect &available);

    void Event_Opening();
    // Closes on Escape or Space (the key's text); false: the key is not consumed.
    bool Event_KeyDown(const QString &key);
    // A press that reaches the window itself, where no control took it, closes the window.
    bool Event_MouseDown(int x, int y);
    // Draws the icon unscaled at the canvas's top left; nothing when the icon file is missing.
    void cIcon_Paint(QWidget &canvas, QPainter &g, const QRegion &areas);

    QWidget *cIcon;
    QLabel *AboutSt1;
    QLabel *AboutSt2;
    QLabel *AboutSt3;
    QLabel *AboutSt4;
    QLabel *AboutSt5;
    UrlLink *StaticLink1;
    QLabel *lbBuilt;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The focus ring of the link, drawn by the window around it: the link is exactly as wide as
    // its text and has no room of its own for a ring.
    void drawLinkFocus(QPainter &painter) const;
    QRect linkFocusArea() const;

    // Delivers a press made outside the popover to the program's window under the pointer.
    static void passPressOn(const QMouseEvent &press);
};
