// The link label: hover look and opening its address in the desktop's browser.
#include "app/urllink.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QUrl>

std::function<void(const QUrl &)> UrlLink::openUrl = [](const QUrl &url) {
    QDesktopServices::openUrl(url); // the desktop decides what happens; nothing is reported
};

UrlLink::UrlLink(QWidget *parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // The link handles its own presses; the window around it closes on any press that
    // reaches it.
    setAttribute(Qt::WA_NoMousePropagation);
    // The keyboard reaches it with Tab, not with a click, which opens the address at once.
    setFocusPolicy(Qt::TabFocus);
}

void UrlLink::Initialize(const QString &text, const QString &url)
{
    setText(text);
    Url = url;
    resize(static_cast<int>(QFontMetricsF(font()).horizontalAdvance(text)), height());
}

void UrlLink::Event_MouseEnter()
{
    setUnderlined(true);
    setCursor(Qt::PointingHandCursor);
}

void UrlLink::Event_MouseExit()
{
    setUnderlined(false);
    setCursor(Qt::ArrowCursor);
}

bool UrlLink::Event_MouseDown(int, int)
{
    openUrl(QUrl(Url));
    return false;
}

void UrlLink::enterEvent(QEnterEvent *) { Event_MouseEnter(); }

void UrlLink::leaveEvent(QEvent *) { Event_MouseExit(); }

void UrlLink::mousePressEvent(QMouseEvent *event)
{
    Event_MouseDown(event->position().toPoint().x(), event->position().toPoint().y());
}

void UrlLink::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        openUrl(QUrl(Url));
    else
        QLabel::keyPressEvent(event);
}

void UrlLink::setUnderlined(bool underlined)
{
    QFont f = font();
    f.setUnderline(underlined);
    setFont(f);
}
