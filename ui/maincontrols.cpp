// The editor window's 29 controls, built from the layout table in mainlayout.h, and the Tab order.
#include "ui/main.h"

#include "app/widgetcolours.h"
#include "ui/mainlayout.h"
#include "ui/pressablelabel.h"
#include "ui/radiogroup.h"
#include "ui/rectanglecontrol.h"
#include "ui/statusline.h"
#include "ui/textfit.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace {

// Spec coordinates are relative to the window, so a child of another control passes that control's
// origin to be subtracted: a spec left of 120 inside a parent at 100 lands at x 20. A null tooltip
// leaves the widget's tooltip as it was.
void applySpec(QWidget *widget, const ControlSpec &spec, QPoint parentOrigin = {})
{
    widget->setGeometry(spec.left - parentOrigin.x(), spec.top - parentOrigin.y(), spec.width,
                        spec.height);
    if (spec.tooltip)
        widget->setToolTip(QString::fromUtf8(spec.tooltip));
}

void setFieldColours(QWidget *field, const QColor &background, const QColor &text)
{
    // Base and Text are set for every colour group, so the field keeps these colours whether or
    // not the window is active.
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, background);
    palette.setColor(QPalette::Text, text);
    // A selection shows only while the field has the focus.
    palette.setColor(QPalette::Inactive, QPalette::Highlight, background);
    palette.setColor(QPalette::Inactive, QPalette::HighlightedText, text);
    field->setPalette(palette);
}

} // namespace

// The members are assigned in layout order, and SetTabOrder runs last because it chains the tab
// stops through the member pointers.
void Main::CreateControls()
{
    // Each button's clicked signal calls its handler with the button itself, so one handler
    // signature serves all of them.
    const auto button = [this](const ControlSpec &spec, void (Main::*handler)(QPushButton *)) {
        auto *b = new QPushButton(QString::fromUtf8(spec.caption), this);
        applySpec(b, spec);
        b->setAutoDefault(false);
        b->setDefault(true); // Return presses the focused button
        connect(b, &QPushButton::clicked, this, [this, b, handler] { (this->*handler)(b); });
        return b;
    };
    const auto placeholder = [this](const ControlSpec &spec) {
        auto *r = new RectangleControl(this);
        applySpec(r, spec);
        r->cornerSize = layout::kPlaceholderCorner;
        return r;
    };
    // The field colours are fixed to white on black whatever the desktop palette, and Main's event
    // filter receives the field's key events.
    const auto outputField = [this](QWidget *field, const ControlSpec &spec) {
        applySpec(field, spec);
        setFieldColours(field, Qt::white, Qt::black);
        field->installEventFilter(this); // sees Return before the field does
    };
    // The field is both sender and context, so the connection ends with the field; every text
    // change refits the font, including the program's own writes.
    const auto fitWhenEdited = [](auto *field, auto changed) {
        connect(field, changed, field, [field] { fitFontToText(field); });
    };

    bD1All = button(layout::bD1All, &Main::bD1All_Pressed);
    bD1Clear = button(layout::bD1Clear, &Main::bD1Clear_Pressed);
    bD2All = button(layout::bD2All, &Main::bD2All_Pressed);
    bD2Clear = button(layout::bD2Clear, &Main::bD2Clear_Pressed);
    d1place = placeholder(layout::d1place);
    d2place = placeholder(layout::d2place);

    // Iterating over the members' addresses lets the loop store each new field in d1Out and d2Out;
    // their geometry comes afterwards from outputField.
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

    // rStatus is the parent of lProgInfo and lStatus, so their specs are offset by statusOrigin.
    rStatus = new RectangleControl(this);
    applySpec(rStatus, layout::rStatus);
    rStatus->cornerSize = layout::kStatusBarCorner;
    rStatus->fillColor = Qt::black;
    rStatus->borderColor = outlineColour(palette());
    const QPoint statusOrigin(layout::rStatus.left, layout::rStatus.top);

    lProgInfo = new PressableLabel(rStatus);
    lProgInfo->setText(QString::fromUtf8(layout::lProgInfo.caption));
    applySpec(lProgInfo, layout::lProgInfo, statusOrigin);
    lProgInfo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextColour(lProgInfo, labelColour(palette()));
    // Main's event filter also receives the label's events.
    lProgInfo->installEventFilter(this);

    lStatus = new StatusLine(rStatus);
    applySpec(lStatus, layout::lStatus, statusOrigin);
    lStatus->setText(QString::fromUtf8(layout::lStatus.caption));
    setTextColour(lStatus, labelColour(palette()));

    bMtAll = button(layout::bMtAll, &Main::bMtAll_Pressed);
    bMtClear = button(layout::bMtClear, &Main::bMtClear_Pressed);
    mtplace = placeholder(layout::mtplace);

    // With setTabChangesFocus, Tab moves to the next stop instead of inserting a tab character
    // into the mask text.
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
    // pressed fires before clicked, so the Shift state at the press is stored here; bMtRot_Pressed
    // reads it together with the state at release and then resets it.
    connect(bMtRot, &QPushButton::pressed, this, [this] {
        shiftAtRotatePress = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
    });
    bMtShftR = button(layout::bMtShftR, &Main::bMtShftR_Pressed);
    bMtShftL = button(layout::bMtShftL, &Main::bMtShftL_Pressed);

    // A change of selection stores the format in the preferences, recalculates every display's
    // masks and announces the new format.
    rgOutput = new RadioGroup(QString::fromUtf8(layout::rgOutput.caption), this);
    applySpec(rgOutput, layout::rgOutput);
    fitFontToText(rgOutput);
    connect(rgOutput, &RadioGroup::selectionChanged, this,
            [this](int item) { rgOutput_SelectionChanged(rgOutput, item); });

    lOutputRG = new QLabel(QString::fromUtf8(layout::lOutputRG.caption), this);
    applySpec(lOutputRG, layout::lOutputRG);
    lOutputRG->setAutoFillBackground(true); // not transparent
    setTextColour(lOutputRG, labelColour(palette()));
    // The radio group starts where the caption ends: keep a gap, and a desktop font too large
    // for the rest shrinks to fit.
    lOutputRG->setContentsMargins(0, 0, layout::kCaptionGap, 0);
    fitFontToText(lOutputRG);

    // bMtInvert is created last, but its place in the Tab order comes from its tabIndex, not from
    // when it was created.
    bMtInvert = button(layout::bMtInvert, &Main::bMtInvert_Pressed);

    SetTabOrder();
}

void Main::SetTabOrder()
{
    // Only these 22 controls take part: placeholders, labels and the status rectangle are not
    // chained.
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
    // Pairs sort by tabIndex first; equal indexes fall back to comparing the widget pointers, so
    // their relative order is arbitrary. Indexes 3, 1, 2 become the chain 1 to 2 to 3, each link
    // joining neighbours in the sorted list.
    std::sort(stops.begin(), stops.end());
    for (std::size_t i = 1; i < stops.size(); ++i)
        setTabOrder(stops[i - 1].second, stops[i].second);
}
