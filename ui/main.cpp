// The editor window: construction, opening and closing, painting, mouse editing, commands.
#include "main.h"

#include "app.h"
#include "classpreferences.h"
#include "displaygeometry.h"
#include "editops.h"
#include "mainlayout.h"
#include "maskformat.h"
#include "maskimport.h"
#include "radiogroup.h"
#include "rectanglecontrol.h"
#include "shape.h"
#include "textfit.h"
#include "wabout.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

using namespace quillet;

namespace {

constexpr char kTitle[] = "Quillet";
constexpr char kVersion[] = "Version 1.22 (12 Jun 2024)";
constexpr char kWelcome[] = "WELCOME!  Click on LED segments to toggle on or off.";
constexpr char kCopied[] = "Bitmask copied to clipboard.";
constexpr char kImported[] = "Bitmask successfully imported from clipboard.";

constexpr char kFormatKey[] = "bmFormat";
constexpr char kD1Key[] = "d1Bitmask";
constexpr char kD2Key[] = "d2Bitmask";
constexpr char kMatrixKey[] = "mtBitmask";

Main *theMainWindow = nullptr;

App &app() { return *App::instance(); }

QString fromStd(const std::string &text) { return QString::fromStdString(text); }

// Return, line feed and keypad Enter (which some platforms send as code 3) confirm a field.
bool isConfirmKey(const QString &key)
{
    if (key.isEmpty())
        return false;
    const char16_t code = key.front().unicode();
    return code == 3 || code == 10 || code == 13;
}

// The stored format is a number from a file that may have been edited by hand.
int formatIndexFromStored(float stored, int itemCount)
{
    if (!std::isfinite(stored) || stored < 0 || stored >= static_cast<float>(itemCount))
        return 0;
    return static_cast<int>(stored); // truncation: 1.9 selects item 1
}

void applySpec(QWidget *widget, const ControlSpec &spec, QPoint parentOrigin = {})
{
    widget->setGeometry(spec.left - parentOrigin.x(), spec.top - parentOrigin.y(), spec.width,
                        spec.height);
    if (spec.tooltip)
        widget->setToolTip(QString::fromUtf8(spec.tooltip));
}

void setTextColours(QWidget *widget, const QColor &background, const QColor &text)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    // A selection shows only while the field has the focus.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, background);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, text);
    widget->setPalette(palette);
}

void setLabelColour(QLabel *label, const QColor &text)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, text);
    label->setPalette(palette);
}

} // namespace

Main *Main::instance()
{
    if (!theMainWindow) {
        theMainWindow = new Main;
        theMainWindow->show();
    }
    return theMainWindow;
}

Main::Main()
{
    Layout();
    CreateControls();
    Event_Opening();
}

Main::~Main()
{
    if (theMainWindow == this)
        theMainWindow = nullptr;
}

// ---- construction ---------------------------------------------------------------------------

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

void Main::CreateControls()
{
    const auto button = [this](const ControlSpec &spec, void (Main::*handler)(QPushButton *)) {
        auto *b = new QPushButton(QString::fromUtf8(spec.caption), this);
        applySpec(b, spec);
        b->setAutoDefault(false);
        b->setDefault(true);
        connect(b, &QPushButton::clicked, this, [this, b, handler] { (this->*handler)(b); });
        return b;
    };
    const auto placeholder = [this](const ControlSpec &spec) {
        auto *r = new RectangleControl(this);
        applySpec(r, spec);
        r->cornerSize = layout::kPlaceholderCorner;
        return r;
    };
    const auto outputField = [this](QWidget *field, const ControlSpec &spec) {
        applySpec(field, spec);
        setTextColours(field, Qt::white, Qt::black);
        field->installEventFilter(this); // sees Return before the field does
    };
    const auto fitWhenEdited = [](auto *field, auto changed) {
        connect(field, changed, field, [field] { fitFontToText(field); });
    };

    bD1All = button(layout::bD1All, &Main::bD1All_Pressed);
    bD1Clear = button(layout::bD1Clear, &Main::bD1Clear_Pressed);
    bD2All = button(layout::bD2All, &Main::bD2All_Pressed);
    bD2Clear = button(layout::bD2Clear, &Main::bD2Clear_Pressed);
    d1place = placeholder(layout::d1place);
    d2place = placeholder(layout::d2place);

    for (QLineEdit **field : {&d1Out, &d2Out}) {
        *field = new QLineEdit(this);
        (*field)->setAlignment(Qt::AlignCenter);
        (*field)->setMaxLength(std::numeric_limits<int>::max()); // any pasted text, whole
    }
    outputField(d1Out, layout::d1Out);
    outputField(d2Out, layout::d2Out);
    fitWhenEdited(d1Out, &QLineEdit::textChanged);
    fitWhenEdited(d2Out, &QLineEdit::textChanged);

    bD2Import = button(layout::bD2Import, &Main::bD2Import_Pressed);
    bD2Export = button(layout::bD2Export, &Main::bD2Export_Pressed);
    bD1Import = button(layout::bD1Import, &Main::bD1Import_Pressed);
    bD1Export = button(layout::bD1Export, &Main::bD1Export_Pressed);

    rStatus = new RectangleControl(this);
    applySpec(rStatus, layout::rStatus);
    rStatus->cornerSize = layout::kStatusBarCorner;
    rStatus->fillColor = Qt::black;
    const QPoint statusOrigin(layout::rStatus.left, layout::rStatus.top);

    lProgInfo = new QLabel(QString::fromUtf8(layout::lProgInfo.caption), rStatus);
    applySpec(lProgInfo, layout::lProgInfo, statusOrigin);
    lProgInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setLabelColour(lProgInfo, Qt::black);
    lProgInfo->installEventFilter(this);

    lStatus = new QLabel(QString::fromUtf8(layout::lStatus.caption), rStatus);
    applySpec(lStatus, layout::lStatus, statusOrigin);
    setLabelColour(lStatus, Qt::black);

    bMtAll = button(layout::bMtAll, &Main::bMtAll_Pressed);
    bMtClear = button(layout::bMtClear, &Main::bMtClear_Pressed);
    mtplace = placeholder(layout::mtplace);

    mtOUt = new QTextEdit(this);
    mtOUt->setTabChangesFocus(true);
    mtOUt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mtOUt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mtOUt->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    mtOUt->document()->setDocumentMargin(2); // two lines of mask text fit the 38 pixels
    outputField(mtOUt, layout::mtOUt);
    fitWhenEdited(mtOUt, &QTextEdit::textChanged);

    bMtExport = button(layout::bMtExport, &Main::bMtExport_Pressed);
    bMtImport = button(layout::bMtImport, &Main::bMtImport_Pressed);
    bMtShftD = button(layout::bMtShftD, &Main::bMtShftD_Pressed);
    bMtShftU = button(layout::bMtShftU, &Main::bMtShftU_Pressed);
    bMtRot = button(layout::bMtRot, &Main::bMtRot_Pressed);
    bMtShftR = button(layout::bMtShftR, &Main::bMtShftR_Pressed);
    bMtShftL = button(layout::bMtShftL, &Main::bMtShftL_Pressed);

    rgOutput = new RadioGroup(QString::fromUtf8(layout::rgOutput.caption), this);
    applySpec(rgOutput, layout::rgOutput);
    connect(rgOutput, &RadioGroup::selectionChanged, this,
            [this](int item) { rgOutput_SelectionChanged(rgOutput, item); });

    lOutputRG = new QLabel(QString::fromUtf8(layout::lOutputRG.caption), this);
    applySpec(lOutputRG, layout::lOutputRG);
    lOutputRG->setAutoFillBackground(true); // not transparent
    setLabelColour(lOutputRG, Qt::black);

    bMtInvert = button(layout::bMtInvert, &Main::bMtInvert_Pressed);

    SetTabOrder();
}

void Main::SetTabOrder()
{
    std::vector<std::pair<int, QWidget *>> stops{
        {layout::bD1All.tabIndex, bD1All},       {layout::bD1Clear.tabIndex, bD1Clear},
        {layout::bD2All.tabIndex, bD2All},       {layout::bD2Clear.tabIndex, bD2Clear},
        {layout::d1Out.tabIndex, d1Out},         {layout::d2Out.tabIndex, d2Out},
        {layout::bD2Import.tabIndex, bD2Import}, {layout::bD2Export.tabIndex, bD2Export},
        {layout::bD1Import.tabIndex, bD1Import}, {layout::bD1Export.tabIndex, bD1Export},
        {layout::bMtAll.tabIndex, bMtAll},       {layout::bMtClear.tabIndex, bMtClear},
        {layout::mtOUt.tabIndex, mtOUt},         {layout::bMtExport.tabIndex, bMtExport},
        {layout::bMtImport.tabIndex, bMtImport}, {layout::bMtShftD.tabIndex, bMtShftD},
        {layout::bMtShftU.tabIndex, bMtShftU},   {layout::bMtRot.tabIndex, bMtRot},
        {layout::bMtShftR.tabIndex, bMtShftR},   {layout::bMtShftL.tabIndex, bMtShftL},
        {layout::rgOutput.tabIndex, rgOutput},   {layout::bMtInvert.tabIndex, bMtInvert},
    };
    std::sort(stops.begin(), stops.end());
    for (std::size_t i = 1; i < stops.size(); ++i)
        setTabOrder(stops[i - 1].second, stops[i].second);
}

// ---- opening and closing --------------------------------------------------------------------

void Main::Event_Opening()
{
    d1place->hide();
    d2place->hide();
    mtplace->hide();
    rStatus->fillColor = palette().color(QPalette::Window);
    setWindowTitle(QString::fromUtf8(kTitle));

    classPreferences &prefs = *app().cfgDB;
    rgOutput->setSelectedIndex(
        formatIndexFromStored(prefs.getSingleValue(kFormatKey, -1.0f), rgOutput->count()));

    BuildD1();
    BuildD2();
    BuildMatrix();

    d1Out->setText(prefs.getStringValue(kD1Key, QStringLiteral("0")));
    ImportD1(d1Out->text());
    d2Out->setText(prefs.getStringValue(kD2Key, QStringLiteral("0")));
    ImportD2(d2Out->text());
    mtOUt->setPlainText(prefs.getStringValue(kMatrixKey, QStringLiteral("0")));
    ImportMT(mtOUt->toPlainText());

    lProgInfo->setText(QString::fromUtf8(kVersion));
    fitFontToText(lProgInfo);
    lStatus->setText(QString::fromUtf8(kWelcome));
}

void Main::Event_Closing() { CalculateMasks(kSavePass); }

void Main::SavePass()
{
    classPreferences &prefs = *app().cfgDB;
    prefs.setStringValue(kD1Key, fromStd(storedD1Text(d1bm)));
    prefs.setStringValue(kD2Key, fromStd(storedD2Text(d2bm)));
    prefs.setStringValue(kMatrixKey, fromStd(storedMatrixText(mtbm)));
}

// ---- shapes ---------------------------------------------------------------------------------

void Main::BuildD1()
{
    using namespace geometry;
    d1xo = kD1OriginX;
    d1yo = kD1OriginY;
    for (int i = 0; i < kD1Segments; ++i) {
        d1bm[i] = kUnlit;
        d1[i] = std::make_unique<RoundRectShape>();
    }
    RoundRectShape &prototype = *d1[0];
    prototype.rotation = kQuarterTurn;
    prototype.width = kBarThickness;
    prototype.height = kBarLength;
    prototype.borderColor = Qt::black;
    prototype.fillColor = app().cDefault;
    prototype.cornerHeight = kBarCorner;
    prototype.cornerWidth = kBarCorner;
    prototype.borderWidth = kBorderWidth;

    for (int i = 1; i < kD1Segments; ++i) {
        App::CloneInto(prototype, *d1[i]);
        const bool vertical = i == 1 || i == 2 || i == 4 || i == 5; // B, C, E, F
        if (vertical)
            d1[i]->rotation = 0;
        if (i == 7) // DP
            d1[i]->height = kPointLength;
    }
    for (int i = 0; i < kD1Segments; ++i) {
        d1xoff[i] = d1xo + kD1Offsets[i].dx;
        d1yoff[i] = d1yo + kD1Offsets[i].dy;
    }
}

void Main::BuildD2()
{
    using namespace geometry;
    d2xo = kD2OriginX;
    d2yo = kD2OriginY;
    for (int i = 0; i < kD2Segments; ++i) {
        d2bm[i] = kUnlit;
        d2[i] = std::make_unique<RoundRectShape>();
    }
    // Which finished D1 segment each D2 segment starts from.
    constexpr std::array<int, kD2Segments> kSource{0, 1, 2, 3, 4, 5, 6, 6, 1, 1, 1, 1, 1, 1, 7};
    for (int i = 0; i < kD2Segments; ++i) {
        RoundRectShape &segment = *d2[i];
        App::CloneInto(*d1[kSource[i]], segment);
        switch (i) {
        case 6: // G1
        case 7: // G2
            segment.height = kHalfBarLength;
            segment.width = kBarThickness;
            break;
        case 8:  // H, like a backslash
        case 13: // N
            segment.width = kThinBarThickness;
            segment.rotation = -kDiagonalLean;
            break;
        case 10: // K, like a slash
        case 11: // L
            segment.width = kThinBarThickness;
            segment.rotation = kDiagonalLean;
            break;
        case 9:  // J
        case 12: // M
            segment.width = kThinBarThickness;
            break;
        default:
            break;
        }
        d2xoff[i] = d2xo + kD2Offsets[i].dx;
        d2yoff[i] = d2yo + kD2Offsets[i].dy;
    }
}

void Main::BuildMatrix()
{
    using namespace geometry;
    mxo = kMatrixOriginX;
    myo = kMatrixOriginY;
    msp = kDotSpacing;
    for (int c = 0; c < kMatrixSize; ++c) {
        for (int r = 0; r < kMatrixSize; ++r) {
            mtbm[c][r] = kUnlit;
            mt[c][r] = std::make_unique<OvalShape>();
            OvalShape &dot = *mt[c][r];
            dot.width = kDotDiameter;
            dot.height = kDotDiameter;
            dot.borderColor = Qt::black;
            dot.fillColor = app().cDefault;
            dot.borderWidth = kBorderWidth;
            mtxoff[c][r] = c * msp + mxo;
            mtyoff[c][r] = r * msp + myo;
        }
    }
}

// ---- state to screen ------------------------------------------------------------------------

void Main::UpdateFills(DisplaySelector selector)
{
    const auto colourOf = [](Element e) { return isLit(e) ? app().cSelected : app().cDefault; };
    if (covers(selector, kD1)) {
        for (int i = 0; i < kD1Segments; ++i)
            d1[i]->fillColor = colourOf(d1bm[i]);
    }
    if (covers(selector, kD2)) {
        for (int i = 0; i < kD2Segments; ++i)
            d2[i]->fillColor = colourOf(d2bm[i]);
    }
    if (covers(selector, kMatrix)) {
        for (int c = 0; c < kMatrixSize; ++c)
            for (int r = 0; r < kMatrixSize; ++r)
                mt[c][r]->fillColor = colourOf(mtbm[c][r]);
    }
}

void Main::CalculateMasks(DisplaySelector selector)
{
    if (selector == kSavePass) {
        SavePass();
        return;
    }
    const auto format = static_cast<OutputFormat>(std::max(0, rgOutput->selectedIndex()));
    if (covers(selector, kD1))
        d1Out->setText(fromStd(d1Text(d1bm, format)));
    if (covers(selector, kD2))
        d2Out->setText(fromStd(d2Text(d2bm, format)));
    if (covers(selector, kMatrix))
        mtOUt->setPlainText(fromStd(matrixText(mtbm, format)));
}

void Main::Refresh(DisplaySelector selector)
{
    UpdateFills(selector);
    CalculateMasks(selector);
    update();
}

void Main::Event_Paint(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < kD1Segments; ++i)
        d1[i]->draw(painter, QPointF(d1xoff[i], d1yoff[i]));
    for (int i = 0; i < kD2Segments; ++i)
        d2[i]->draw(painter, QPointF(d2xoff[i], d2yoff[i]));
    for (int c = 0; c < kMatrixSize; ++c)
        for (int r = 0; r < kMatrixSize; ++r)
            mt[c][r]->draw(painter, QPointF(mtxoff[c][r], mtyoff[c][r]));
}

// ---- mouse editing --------------------------------------------------------------------------

bool Main::Event_MouseDown(qint64 x, qint64 y)
{
    lStatus->setText(QString());
    const auto toggled = [](Element e) { return isLit(e) ? kUnlit : kLit; };
    const auto hits = [x, y](const Shape &shape, qint64 atX, qint64 atY) {
        return shape.contains(QPointF(x - atX, y - atY));
    };
    for (int i = 0; i < kD1Segments; ++i) {
        if (hits(*d1[i], d1xoff[i], d1yoff[i]))
            d1bm[i] = toggled(d1bm[i]);
    }
    for (int i = 0; i < kD2Segments; ++i) {
        if (hits(*d2[i], d2xoff[i], d2yoff[i]))
            d2bm[i] = toggled(d2bm[i]);
    }
    for (int c = 0; c < kMatrixSize; ++c) {
        for (int r = 0; r < kMatrixSize; ++r) {
            if (!hits(*mt[c][r], mtxoff[c][r], mtyoff[c][r]))
                continue;
            const Element value = toggled(mtbm[c][r]);
            // Asked of the keyboard now, not taken from the press.
            const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
            if (held & Qt::ShiftModifier) {
                for (int m = 0; m < kMatrixSize; ++m)
                    mtbm[m][r] = value;
            } else if (held & Qt::ControlModifier) {
                mtbm[c].fill(value);
            } else {
                mtbm[c][r] = value;
            }
        }
    }
    Refresh(kAllDisplays);
    return false;
}

// ---- edit buttons ---------------------------------------------------------------------------

void Main::bD1All_Pressed(QPushButton *)
{
    lStatus->setText(QString());
    fill(d1bm);
    Refresh(kD1);
}

void Main::bD1Clear_Pressed(QPushButton *)
{
    lStatus->setText(QString());
    clear(d1bm);
    Refresh(kD1);
}

void Main::bD2All_Pressed(QPushButton *)
{
    lStatus->setText(QString());
    fill(d2bm);
    Refresh(kD2);
}

void Main::bD2Clear_Pressed(QPushButton *)
{
    lStatus->setText(QString());
    clear(d2bm);
    Refresh(kD2);
}

void Main::EditMatrix(void (*operation)(MatrixBits &))
{
    lStatus->setText(QString());
    operation(mtbm);
    Refresh(kMatrix);
}

void Main::bMtAll_Pressed(QPushButton *) { EditMatrix(fill); }
void Main::bMtClear_Pressed(QPushButton *) { EditMatrix(clear); }
void Main::bMtInvert_Pressed(QPushButton *) { EditMatrix(invert); }
void Main::bMtShftU_Pressed(QPushButton *) { EditMatrix(shiftUp); }
void Main::bMtShftD_Pressed(QPushButton *) { EditMatrix(shiftDown); }
void Main::bMtShftL_Pressed(QPushButton *) { EditMatrix(shiftLeft); }
void Main::bMtShftR_Pressed(QPushButton *) { EditMatrix(shiftRight); }

void Main::bMtRot_Pressed(QPushButton *)
{
    // Shift is read from the keyboard now: a button press carries no modifiers of its own.
    const bool shiftHeld = QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
    lStatus->setText(QString());
    rotate(mtbm, shiftHeld ? Turn::CounterClockwise : Turn::Clockwise);
    Refresh(kMatrix);
}

// ---- import -------------------------------------------------------------------------------

QString Main::CleanInputString(const QString &text) const
{
    return fromStd(quillet::CleanInputString(text.toStdString()));
}

void Main::ImportD1(const QString &text)
{
    importD1(text.toStdString(), d1bm);
    Refresh(kD1);
}

void Main::ImportD2(const QString &text)
{
    importD2(text.toStdString(), d2bm);
    Refresh(kD2);
}

bool Main::ImportMT(const QString &text)
{
    lStatus->setText(QString());
    if (!importMatrix(text.toStdString(), mtbm)) {
        lStatus->setText(QString::fromUtf8(kMatrixImportError));
        return false;
    }
    Refresh(kMatrix);
    return true;
}

// ---- clipboard and keyboard commands --------------------------------------------------------

QString Main::GetClipboard()
{
    lStatus->setText(QString());
    return QGuiApplication::clipboard()->text().trimmed();
}

void Main::ExportBitmask(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    lStatus->setText(QString::fromUtf8(kCopied));
}

void Main::bD1Export_Pressed(QPushButton *) { ExportBitmask(d1Out->text()); }
void Main::bD2Export_Pressed(QPushButton *) { ExportBitmask(d2Out->text()); }
void Main::bMtExport_Pressed(QPushButton *) { ExportBitmask(mtOUt->toPlainText()); }

void Main::bD1Import_Pressed(QPushButton *)
{
    lStatus->setText(QString());
    ImportD1(GetClipboard());
    lStatus->setText(QString::fromUtf8(kImported));
}

void Main::bD2Import_Pressed(QPushButton *)
{
    lStatus->setText(QString());
    ImportD2(GetClipboard());
    lStatus->setText(QString::fromUtf8(kImported));
}

void Main::bMtImport_Pressed(QPushButton *)
{
    lStatus->setText(QString());
    if (ImportMT(GetClipboard()))
        lStatus->setText(QString::fromUtf8(kImported));
}

bool Main::d1Out_KeyDown(QLineEdit *field, const QString &key)
{
    if (!isConfirmKey(key))
        return false;
    ImportD1(field->text());
    lStatus->setText(QString());
    return true;
}

bool Main::d2Out_KeyDown(QLineEdit *field, const QString &key)
{
    if (!isConfirmKey(key))
        return false;
    ImportD2(field->text());
    lStatus->setText(QString());
    return true;
}

bool Main::mtOUt_KeyDown(QTextEdit *field, const QString &key)
{
    if (!isConfirmKey(key))
        return false;
    ImportMT(field->toPlainText()); // shows its own error, or leaves the status line empty
    return true;
}

void Main::rgOutput_SelectionChanged(RadioGroup *group, int)
{
    app().cfgDB->setSingleValue(kFormatKey, static_cast<float>(group->selectedIndex()));
    CalculateMasks(kAllDisplays);
    update();
}

// ---- program information --------------------------------------------------------------------

bool Main::lProgInfo_MouseDown(QLabel *label, qint64, qint64)
{
    oPopoverReference = std::make_unique<wAbout>();
    oPopoverReference->showAttachedTo(label);
    return false;
}

void Main::lProgInfo_MouseEnter(QLabel *) { setCursor(Qt::PointingHandCursor); }

void Main::lProgInfo_MouseExit(QLabel *) { setCursor(Qt::ArrowCursor); }

// ---- Qt's events, handed to the handlers above -----------------------------------------------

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
        const auto *key = static_cast<QKeyEvent *>(event);
        QString text = key->text();
        if (text.isEmpty() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter))
            text = QStringLiteral("\r");
        return OutputFieldKeyDown(watched, text);
    }
    return QWidget::eventFilter(watched, event);
}
