// The editor window's life: construction, opening and closing, state to screen, Qt's events.
#include "ui/main.h"

#include "app/aboutinfo.h"
#include "app/app.h"
#include "app/classpreferences.h"
#include "app/shape.h"
#include "app/wabout.h"
#include "core/displaymasks.h"
#include "core/displayops.h"
#include "core/framestext.h"
#include "store/preferencesschema.h"
#include "ui/accessiblefactory.h"
#include "ui/displaykeyboard.h"
#include "ui/copymenu.h"
#include "ui/mainlayout.h"
#include "ui/radiogroup.h"
#include "ui/rectanglecontrol.h"
#include "ui/statusline.h"
#include "ui/textfit.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTextEdit>

#include <algorithm>

using namespace quillet;

namespace {

constexpr char kWelcome[] = "WELCOME!  Click on LED segments to toggle on or off.";
constexpr char kFramesUnread[] =
    "The stored frames cannot be read: they stay in the preferences until you add frames.";
const QString kNoMask = QStringLiteral("0"); // what a display never saved reads

Main *theMainWindow = nullptr;

QString fromStd(const std::string &text) { return QString::fromStdString(text); }

// The text an output field's key handler gets: a carriage return for Return and keypad Enter,
// a line feed for a typed line feed, and nothing for every other key. The key decides, not its
// text: with Ctrl held X11 gives control characters as text (Ctrl+C comes as code 3), and those
// shortcuts belong to the field.
QString confirmKeyText(const QKeyEvent &key)
{
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter)
        return QStringLiteral("\r");
    if (key.text() == QLatin1String("\n"))
        return key.text();
    return {};
}

} // namespace

Main *Main::instance()
{
    if (!theMainWindow) {
        accessiblefactory::install(); // before the window: Qt keeps the first interface it made
        theMainWindow = new Main;
        theMainWindow->show();
    }
    return theMainWindow;
}

Main::Main()
{
    Layout();
    CreateControls();
    ConnectUndoKeys();
    new CopyMenu(this); // the output fields' context menu
    ConnectAccessibility();
    ConnectFrames();
    Event_Opening();
}

Main::~Main()
{
    // An About window still open closes while the window is whole: whoever follows its closing
    // (a screen reader told where the focus went back to) may still ask the window.
    oPopoverReference.reset();
    if (theMainWindow == this)
        theMainWindow = nullptr;
}

void Main::Layout()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Untitled"));
    setFixedSize(layout::kWindowWidth, layout::kWindowHeight);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

// ---- opening and closing

void Main::Event_Opening()
{
    d1place->hide();
    d2place->hide();
    mtplace->hide();
    rStatus->fillColor = palette().color(QPalette::Window);
    setWindowTitle(QString::fromUtf8(quillet::config::kProgramName));

    classPreferences &prefs = *App::instance()->cfgDB;
    const float storedFormat = prefs.getSingleValue(preferencesschema::kFormat, -1.0f);
    rgOutput->setSelectedIndex(static_cast<int>(outputFormatFromStored(storedFormat)));

    BuildD1();
    BuildD2();
    BuildMatrix();

    d1Out->setText(prefs.getStringValue(preferencesschema::maskKey(Display::Seg7), kNoMask));
    ImportD1(d1Out->text());
    d2Out->setText(prefs.getStringValue(preferencesschema::maskKey(Display::Seg14), kNoMask));
    ImportD2(d2Out->text());
    mtOUt->setPlainText(
        prefs.getStringValue(preferencesschema::maskKey(Display::Matrix), kNoMask));
    RestoreFrames(ImportMT(mtOUt->toPlainText()));

    lProgInfo->setText(aboutinfo::versionLabel());
    fitFontToText(lProgInfo);
    const bool framesUnread = storedFrames == StoredFrames::Status::Unreadable;
    lStatus->setText(QString::fromUtf8(framesUnread ? kFramesUnread : kWelcome));
    history.restart(drawing); // nothing before the restored masks and frames
    if (prefs.getBooleanValue(preferencesschema::kFramesShown, false))
        PlaceFramesStrip(true);
}

void Main::Event_Closing() { CalculateMasks(kSavePass); }

// One transaction: a kill in the middle leaves the masks and frames of the last save whole.
void Main::SavePass()
{
    classPreferences &prefs = *App::instance()->cfgDB;
    prefs.storeTogether([&] {
        for (const Display display : kDisplays)
            prefs.setStringValue(preferencesschema::maskKey(display),
                                 fromStd(storedMaskText(displays, display)));
        if (StoresFrames()) {
            prefs.setStringValue(preferencesschema::kFrames,
                                 fromStd(storedFramesText(drawing.animation.frames())));
            prefs.setIntegerValue(preferencesschema::kCurrentFrame,
                                  qint64(drawing.animation.current()) + 1);
        }
    });
}

// ---- state to screen

namespace {

bool covers(qint64 selector, Main::Display display)
{
    return selector == Main::kAllDisplays || selector == Main::selectorOf(display);
}

} // namespace

void Main::UpdateFills(qint64 selector)
{
    const App &app = *App::instance();
    const auto colourOf = [&app](Element e) { return isLit(e) ? app.cSelected : app.cDefault; };
    if (covers(selector, Display::Seg7)) {
        for (int i = 0; i < kD1Segments; ++i)
            d1[i]->fillColor = colourOf(d1bm[i]);
    }
    if (covers(selector, Display::Seg14)) {
        for (int i = 0; i < kD2Segments; ++i)
            d2[i]->fillColor = colourOf(d2bm[i]);
    }
    if (covers(selector, Display::Matrix)) {
        for (int c = 0; c < kMatrixSize; ++c)
            for (int r = 0; r < kMatrixSize; ++r)
                mt[c][r]->fillColor = colourOf(mtbm[c][r]);
    }
}

void Main::CalculateMasks(qint64 selector)
{
    if (selector == kSavePass) {
        SavePass();
        return;
    }
    const OutputFormat format = outputFormat();
    if (covers(selector, Display::Seg7))
        d1Out->setText(fromStd(maskText(displays, Display::Seg7, format)));
    if (covers(selector, Display::Seg14))
        d2Out->setText(fromStd(maskText(displays, Display::Seg14, format)));
    if (covers(selector, Display::Matrix))
        mtOUt->setPlainText(fromStd(maskText(displays, Display::Matrix, format)));
}

void Main::Refresh(qint64 selector)
{
    UpdateFills(selector);
    CalculateMasks(selector);
    update();
    RecordDrawing();
    emit displaysRefreshed(selector);
}

// ---- Qt's events, handed to the named handlers

void Main::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    Event_Paint(painter);
}

void Main::mousePressEvent(QMouseEvent *event)
{
    // Presses that a control ignored (labels, gaps in the radio group) are not the surface's.
    const QPoint at = event->position().toPoint();
    if (!childAt(at))
        Event_MouseDown(at.x(), at.y());
}

void Main::closeEvent(QCloseEvent *event)
{
    Event_Closing();
    event->accept();
}

bool Main::OutputFieldKeyDown(QObject *field, const QString &key)
{
    if (field == d1Out)
        return d1Out_KeyDown(d1Out, key);
    if (field == d2Out)
        return d2Out_KeyDown(d2Out, key);
    return mtOUt_KeyDown(mtOUt, key);
}

bool Main::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lProgInfo) {
        if (event->type() == QEvent::MouseButtonPress) {
            const QPointF at = static_cast<QMouseEvent *>(event)->position();
            return lProgInfo_MouseDown(lProgInfo, qRound64(at.x()), qRound64(at.y()));
        }
        if (event->type() == QEvent::Enter)
            lProgInfo_MouseEnter(lProgInfo);
        else if (event->type() == QEvent::Leave)
            lProgInfo_MouseExit(lProgInfo);
        return false;
    }
    if (event->type() == QEvent::KeyPress &&
        (watched == d1Out || watched == d2Out || watched == mtOUt)) {
        return OutputFieldKeyDown(watched, confirmKeyText(*static_cast<QKeyEvent *>(event)));
    }
    return QWidget::eventFilter(watched, event);
}

// ---- what the window's other parts read and do

OutputFormat Main::outputFormat() const
{
    return static_cast<OutputFormat>(std::max(0, rgOutput->selectedIndex()));
}

void Main::showStatus(const QString &text) { lStatus->setText(text); }

QString Main::statusText() const { return lStatus->text(); }

QWidget *Main::maskField(Display display) const
{
    switch (display) {
    case Display::Seg7:
        return d1Out;
    case Display::Seg14:
        return d2Out;
    case Display::Matrix:
        break;
    }
    return mtOUt;
}

DisplayKeyboard *Main::displayKeyboard() const { return keyboard; }
