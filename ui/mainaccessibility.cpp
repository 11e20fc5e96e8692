// What the editor window offers beyond its controls' own ways: names that say what each control
// does and to which display, the displays' keyboard (F6), F1 for the About window, and the news
// assistive technology gets of the displays: their lights, their masks, unreadable and refused
// mask texts.
#include "ui/main.h"

#include "core/displayops.h"
#include "ui/accessiblemainwindow.h"
#include "ui/accessiblenews.h"
#include "ui/displaykeyboard.h"
#include "ui/displaynews.h"
#include "ui/invalidentry.h"
#include "ui/radiogroup.h"
#include "ui/statusline.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>

#include <utility>

namespace {

// Several buttons share a caption and a tooltip ("F", ">", "Copy bitmask to clipboard"): the
// names tell them apart. The tooltips stay, and screen readers read them as descriptions.
constexpr char kFormatName[] = "Format";
constexpr char kFieldDescription[] = "Type a mask and press Return to light the display from it";
// Said once to a listener, with the first announcement: the keys are in the About window.
constexpr char kGreeting[] = "F1 opens the About window, which tells the keys.";

} // namespace

void Main::ConnectAccessibility()
{
    const std::pair<QWidget *, const char *> names[] = {
        {bD1All, "Fill digit 1"},
        {bD1Clear, "Clear digit 1"},
        {bD2All, "Fill digit 2"},
        {bD2Clear, "Clear digit 2"},
        {d1Out, "Digit 1 mask"},
        {d2Out, "Digit 2 mask"},
        {bD2Import, "Import the clipboard into digit 2"},
        {bD2Export, "Copy the digit 2 mask"},
        {bD1Import, "Import the clipboard into digit 1"},
        {bD1Export, "Copy the digit 1 mask"},
        {bMtAll, "Fill the matrix"},
        {bMtClear, "Clear the matrix"},
        {mtOUt, "Matrix mask"},
        {bMtExport, "Copy the matrix mask"},
        {bMtImport, "Import the clipboard into the matrix"},
        {bMtShftD, "Shift the matrix down"},
        {bMtShftU, "Shift the matrix up"},
        {bMtRot, "Rotate the matrix clockwise"},
        {bMtShftR, "Shift the matrix right"},
        {bMtShftL, "Shift the matrix left"},
        {rgOutput, kFormatName},
        {bMtInvert, "Invert the matrix"},
    };
    for (const auto &[control, name] : names)
        control->setAccessibleName(QString::fromUtf8(name));
    for (QWidget *field : {static_cast<QWidget *>(d1Out), static_cast<QWidget *>(d2Out),
                           static_cast<QWidget *>(mtOUt)})
        field->setAccessibleDescription(QString::fromUtf8(kFieldDescription));
    lOutputRG->setBuddy(rgOutput);

    keyboard = new DisplayKeyboard(*this);
    connect(keyboard, &DisplayKeyboard::currentChanged, this, [this] {
        if (AccessibleMainWindow *accessible = AccessibleMainWindow::whileActive(this))
            accessible->tellKeyboardFocus();
    });
    connect(this, &Main::displaysRefreshed, this, [this] {
        if (AccessibleMainWindow *accessible = AccessibleMainWindow::whileActive(this))
            accessible->tellLightChanges();
    });
    lStatus->announcer().greeting = QString::fromUtf8(kGreeting);
    auto *news = new DisplayNews(*this, lStatus->announcer());
    connect(this, &Main::displaysRefreshed, news, &DisplayNews::refreshed);

    // The version label takes no focus (the Tab order stays as it is): F1 does what a click
    // on it does.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] {
        lProgInfo_MouseDown(lProgInfo, lProgInfo->width() / 2, lProgInfo->height() / 2);
    });
}

void Main::announce(const QString &text, Announcement kind)
{
    lStatus->announcer().say(text, kind);
}

void Main::TellUnreadable(Display display, const QString &text)
{
    if (!AccessibleNews::listening())
        return; // the strict reading is for a listener alone
    quillet::DisplayState scratch = displays;
    if (const auto fault = quillet::strictImportMask(scratch, display, text.toStdString()))
        announce(QString::fromStdString(*fault), Announcement::Error);
}

void Main::MarkRefused(Display display)
{
    InvalidEntry::mark(maskField(display), [this, display](const QString &text) {
        quillet::DisplayState scratch = displays;
        return quillet::importMask(scratch, display, text.toStdString());
    });
}
