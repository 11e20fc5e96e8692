// The About window's controls, texts and closing rules, and its placement as a popover.
#include "app/wabout.h"

#include "app/aboutinfo.h"
#include "app/app.h"
#include "app/iconfile.h"
#include "app/urllink.h"
#include "app/widgetcolours.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace {

constexpr QSize kWindowSize(380, 260);

// Client-area geometry of every control.
constexpr QRect kIconGeometry(30, 20, 48, 48);
constexpr QRect kNameGeometry(90, 20, 200, 25);
constexpr QRect kVersionGeometry(90, 55, 270, 20);
constexpr QRect kRights1Geometry(90, 75, 270, 20);
constexpr QRect kRights2Geometry(90, 95, 270, 20);
constexpr QRect kSupportGeometry(90, 160, 270, 20);
constexpr QRect kLinkGeometry(90, 180, 100, 20); // the width follows the address at opening
constexpr QRect kBuiltGeometry(10, 235, 360, 20);

constexpr qreal kNamePointSize = 20;
constexpr qreal kTextPointSize = 13;
constexpr qreal kBuiltPointSize = 11;

const QColor kLinkColour(0, 0, 255);
const QColor kLinkColourOnDark(128, 128, 255);
const QColor kBuiltColour(136, 136, 136);

constexpr QRect kIconArea(0, 0, 48, 48);

constexpr char16_t kEscape = 27;
constexpr char16_t kSpace = 32;

// The link's focus ring: as wide as the controls' rings, clear of the link's first and last
// letters and below its descenders; along the top it runs over the blank above the letters.
constexpr int kLinkRingWidth = 2;
constexpr QMargins kLinkRingReach(2 + kLinkRingWidth, 0, 2 + kLinkRingWidth, kLinkRingWidth);

template <typename Label>
Label *makeLabel(QWidget *parent, const QRect &geometry, qreal pointSize, bool bold = false)
{
    auto *label = new Label(parent);
    label->setGeometry(geometry);
    label->setTextFormat(Qt::PlainText);
    QFont font = label->font();
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    label->setFont(font);
    setTextColour(label, labelColour(label->palette())); // the link and build label recolour
    return label;
}

// The program's window under a point of the desktop, other than a popover.
QWindow *windowAt(QPointF global)
{
    for (const QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->windowType() != Qt::Popup &&
            widget->geometry().contains(global.toPoint()))
            return widget->windowHandle();
    }
    return nullptr;
}

// A popover has no window frame, and without an edge it melts into the main window below it.
void addBorder(QWidget *window)
{
    auto *border = new QFrame(window);
    border->setFrameStyle(QFrame::Box | QFrame::Plain);
    border->setGeometry(window->rect());
    setTextColour(border, controlEdgeColour(border->palette()));
    border->setAttribute(Qt::WA_TransparentForMouseEvents);
    border->lower();
}

} // namespace

wAbout::wAbout(QWidget *parent)
    : QWidget(parent, Qt::Popup), cIcon(new QWidget(this)),
      AboutSt1(makeLabel<QLabel>(this, kNameGeometry, kNamePointSize, true)),
      AboutSt2(makeLabel<QLabel>(this, kVersionGeometry, kTextPointSize)),
      AboutSt3(makeLabel<QLabel>(this, kRights1Geometry, kTextPointSize)),
      AboutSt4(makeLabel<QLabel>(this, kRights2Geometry, kTextPointSize)),
      AboutSt5(makeLabel<QLabel>(this, kSupportGeometry, kTextPointSize)),
      StaticLink1(makeLabel<UrlLink>(this, kLinkGeometry, kTextPointSize)),
      lbBuilt(makeLabel<QLabel>(this, kBuiltGeometry, kBuiltPointSize))
{
    setFixedSize(kWindowSize);
    // Presses that dismiss the popover are passed on by mousePressEvent itself, on every
    // platform alike; some would otherwise replay them too, and some not.
    setAttribute(Qt::WA_NoMouseReplay);
    addBorder(this);
    cIcon->setGeometry(kIconGeometry);
    // Disabled, so a press on the icon falls through to the window and closes it.
    cIcon->setEnabled(false);
    cIcon->installEventFilter(this);
    lbBuilt->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StaticLink1->installEventFilter(this); // its focus ring is drawn here
    Event_Opening();
}

void wAbout::showAttachedTo(QWidget *anchor)
{
    const QRect anchorRect(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
    const QRect available = anchor->screen()->availableGeometry();
    // setGeometry, not move: move() places the frame, and popovers are placed by their content.
    setGeometry(QRect(popoverPosition(anchorRect, size(), available), size()));
    show();
}

QPoint wAbout::popoverPosition(const QRect &anchor, const QSize &size, const QRect &available)
{
    // std::max last, so an area smaller than the window keeps the window's top left corner in it.
    const auto clamp = [](int wanted, int lowest, int highest) {
        return std::max(std::min(wanted, highest), lowest);
    };
    const QPoint lastFit(available.x() + available.width() - size.width(),
                         available.y() + available.height() - size.height());
    return {clamp(anchor.x() + anchor.width() - size.width(), available.x(), lastFit.x()),
            clamp(anchor.y() - size.height(), available.y(), lastFit.y())};
}

void wAbout::Event_Opening()
{
    setWindowTitle(QString::fromUtf8(aboutinfo::kWindowTitle));
    AboutSt1->setText(QString::fromUtf8(aboutinfo::kProgramName));
    AboutSt2->setText(aboutinfo::versionLine());
    AboutSt3->setText(QString::fromUtf8(aboutinfo::kRightsLine1));
    AboutSt4->setText(QString::fromUtf8(aboutinfo::kRightsLine2));
    AboutSt5->setText(QString::fromUtf8(aboutinfo::kSupportLine));
    lbBuilt->setText(App::instance()->getBuiltStr());
    const QString url = QString::fromUtf8(aboutinfo::kMakerUrl);
    StaticLink1->Initialize(url, url);
    // Each keeps its colour where it reads well on the window, and else moves just as far as
    // needed (the grey moves on every common window, the pale link on a dark one).
    const QColor window = palette().color(QPalette::Window);
    const QColor link = App::instance()->isDarkAppearance() ? kLinkColourOnDark : kLinkColour;
    setTextColour(StaticLink1, readableOn(window, link, kTextContrast));
    setTextColour(lbBuilt, readableOn(window, kBuiltColour, kTextContrast));
}

bool wAbout::Event_KeyDown(const QString &key)
{
    if (key == QChar(kEscape) || key == QChar(kSpace))
        close();
    return false;
}

bool wAbout::Event_MouseDown(int, int)
{
    close();
    return false;
}

void wAbout::cIcon_Paint(QWidget &, QPainter &g, const QRegion &)
{
    const QImage &icon = iconfile::programIconFor(g.device()->devicePixelRatioF());
    if (icon.isNull())
        return;
    // The source rectangle counts the picture's own pixels: the twice-size drawing fills the
    // area pixel for pixel at a ratio of 2, and a picture larger than the area is cut, not shrunk.
    const qreal ratio = icon.devicePixelRatio();
    const QRectF source(QPointF(kIconArea.topLeft()) * ratio, QSizeF(kIconArea.size()) * ratio);
    g.setRenderHint(QPainter::SmoothPixmapTransform); // for ratios between whole numbers
    g.drawImage(QRectF(kIconArea), icon, source);
}

void wAbout::keyPressEvent(QKeyEvent *event) { Event_KeyDown(event->text()); }

void wAbout::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    if (rect().contains(at)) {
        Event_MouseDown(at.x(), at.y());
        return;
    }
    // A popover is handed every press while it is open. One outside it dismisses it, and then
    // goes on to whatever lies under the pointer, just as if the popover had not been there.
    close();
    passPressOn(*event);
}

void wAbout::passPressOn(const QMouseEvent &press)
{
    QWindow *window = windowAt(press.globalPosition());
    if (!window)
        return; // outside the program's windows
    const QPointF global = press.globalPosition();
    const Qt::MouseButton button = press.button();
    const Qt::KeyboardModifiers modifiers = press.modifiers();
    const QPointingDevice *device = press.pointingDevice();
    // A whole click, press and release: the real release is no use, as under X11 it may still
    // go to this window, which no longer shows. Queued, not sent from here: the press may open
    // a new About window, which replaces (and so deletes) this one.
    const auto deliver = [window, global, button, modifiers, device] {
        const QPointF local = window->mapFromGlobal(global);
        QMouseEvent down(QEvent::MouseButtonPress, local, local, global, button, button,
                         modifiers, device);
        QCoreApplication::sendEvent(window, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, local, local, global, button, Qt::NoButton,
                       modifiers, device);
        QCoreApplication::sendEvent(window, &up);
    };
    QMetaObject::invokeMethod(window, deliver, Qt::QueuedConnection);
}

void wAbout::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawLinkFocus(painter);
}

QRect wAbout::linkFocusArea() const { return StaticLink1->geometry() + kLinkRingReach; }

void wAbout::drawLinkFocus(QPainter &painter) const
{
    if (!StaticLink1->hasFocus())
        return;
    const QRect ring = linkFocusArea();
    const QRect inside = ring.marginsRemoved(QMargins(kLinkRingWidth, kLinkRingWidth,
                                                      kLinkRingWidth, kLinkRingWidth));
    painter.setClipRegion(QRegion(ring).subtracted(inside));
    painter.fillRect(ring, focusRingColour(palette()));
}

bool wAbout::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == StaticLink1) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            update(linkFocusArea());
        return QWidget::eventFilter(watched, event);
    }
    if (watched != cIcon || event->type() != QEvent::Paint)
        return QWidget::eventFilter(watched, event);
    QPainter painter(cIcon);
    cIcon_Paint(*cIcon, painter, static_cast<QPaintEvent *>(event)->region());
    return true;
}
