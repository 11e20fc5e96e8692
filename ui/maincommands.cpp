// The editor window's commands: the edit buttons, mask import, the clipboard, the output
// fields' Return key, the format choice, the program-information label, undo and redo.
#include "ui/main.h"

#include "app/app.h"
#include "app/classpreferences.h"
#include "app/wabout.h"
#include "core/displaymasks.h"
#include "core/changewords.h"
#include "core/displayops.h"
#include "core/editops.h"
#include "core/maskimport.h"
#include "store/preferencesschema.h"
#include "ui/aboutfocus.h"
#include "ui/radiogroup.h"
#include "ui/statusline.h"
#include "ui/undokeys.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>

using namespace quillet;

namespace {

constexpr char kCopied[] = "Bitmask copied to clipboard.";
constexpr char kImported[] = "Bitmask successfully imported from clipboard.";

// A carriage return (Return and keypad Enter) or a line feed confirms a field. Code 3 does
// not: it is the text of Ctrl+C, which copies.
bool isConfirmKey(const QString &key)
{
    if (key.isEmpty())
        return false;
    const char16_t code = key.front().unicode();
    return code == 10 || code == 13;
}

} // namespace

// ---- edits of a whole display

void Main::EditDisplay(Display display, const std::function<void()> &edit)
{
    lStatus->setText(QString());
    edit();
    Refresh(selectorOf(display));
}

void Main::bD1All_Pressed(QPushButton *) { EditDisplay(Display::Seg7, [this] { fill(d1bm); }); }
void Main::bD1Clear_Pressed(QPushButton *) { EditDisplay(Display::Seg7, [this] { clear(d1bm); }); }
void Main::bD2All_Pressed(QPushButton *) { EditDisplay(Display::Seg14, [this] { fill(d2bm); }); }
void Main::bD2Clear_Pressed(QPushButton *) { EditDisplay(Display::Seg14, [this] { clear(d2bm); }); }
void Main::bMtAll_Pressed(QPushButton *) { EditDisplay(Display::Matrix, [this] { fill(mtbm); }); }
void Main::bMtClear_Pressed(QPushButton *) { EditDisplay(Display::Matrix, [this] { clear(mtbm); }); }
void Main::bMtInvert_Pressed(QPushButton *) { EditDisplay(Display::Matrix, [this] { invert(mtbm); }); }
void Main::bMtShftU_Pressed(QPushButton *) { EditDisplay(Display::Matrix, [this] { shiftUp(mtbm); }); }
void Main::bMtShftD_Pressed(QPushButton *) { EditDisplay(Display::Matrix, [this] { shiftDown(mtbm); }); }
void Main::bMtShftL_Pressed(QPushButton *) { EditDisplay(Display::Matrix, [this] { shiftLeft(mtbm); }); }
void Main::bMtShftR_Pressed(QPushButton *) { EditDisplay(Display::Matrix, [this] { shiftRight(mtbm); }); }

void Main::bMtRot_Pressed(QPushButton *)
{
    // Shift is read from the keyboard now: a button press carries no modifiers of its own. Shift
    // held as the button went down counts too: Space presses the button as it comes up, and a
    // hand may let Shift go first.
    const bool shiftHeld =
        shiftAtRotatePress || (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
    shiftAtRotatePress = false;
    EditDisplay(Display::Matrix, [this, shiftHeld] {
        rotate(mtbm, shiftHeld ? Rotation::CounterClockwise : Rotation::Clockwise);
    });
}

// ---- import

QString Main::CleanInputString(const QString &text) const
{
    return QString::fromStdString(quillet::CleanInputString(text.toStdString()));
}

void Main::ImportD1(const QString &text)
{
    TellUnreadable(Display::Seg7, text);
    importMask(displays, Display::Seg7, text.toStdString());
    Refresh(selectorOf(Display::Seg7));
}

void Main::ImportD2(const QString &text)
{
    TellUnreadable(Display::Seg14, text);
    importMask(displays, Display::Seg14, text.toStdString());
    Refresh(selectorOf(Display::Seg14));
}

bool Main::ImportMT(const QString &text)
{
    lStatus->setText(QString());
    if (!importMask(displays, Display::Matrix, text.toStdString())) {
        lStatus->setText(QString::fromUtf8(kMatrixImportError), Announcement::Error);
        return false;
    }
    TellUnreadable(Display::Matrix, text);
    Refresh(selectorOf(Display::Matrix));
    return true;
}

// ---- clipboard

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

// GetClipboard empties the status line before the import runs. A digit accepts every text.
void Main::ImportDigitFromClipboard(DigitImport import)
{
    (this->*import)(GetClipboard());
    lStatus->setText(QString::fromUtf8(kImported));
}

void Main::bD1Import_Pressed(QPushButton *) { ImportDigitFromClipboard(&Main::ImportD1); }
void Main::bD2Import_Pressed(QPushButton *) { ImportDigitFromClipboard(&Main::ImportD2); }

void Main::bMtImport_Pressed(QPushButton *)
{
    if (ImportMT(GetClipboard()))
        lStatus->setText(QString::fromUtf8(kImported));
}

// ---- typed import: Return in an output field

bool Main::DigitOutKeyDown(QLineEdit *field, const QString &key, DigitImport import)
{
    if (!isConfirmKey(key))
        return false;
    (this->*import)(field->text());
    lStatus->setText(QString());
    return true;
}

bool Main::d1Out_KeyDown(QLineEdit *field, const QString &key)
{
    return DigitOutKeyDown(field, key, &Main::ImportD1);
}

bool Main::d2Out_KeyDown(QLineEdit *field, const QString &key)
{
    return DigitOutKeyDown(field, key, &Main::ImportD2);
}

bool Main::mtOUt_KeyDown(QTextEdit *field, const QString &key)
{
    if (!isConfirmKey(key))
        return false;
    // Shows its own error, or leaves the status line empty.
    if (!ImportMT(field->toPlainText()))
        MarkRefused(Display::Matrix);
    return true;
}

// ---- output format

void Main::rgOutput_SelectionChanged(RadioGroup *group, int)
{
    App::instance()->cfgDB->setSingleValue(preferencesschema::kFormat,
                                           static_cast<float>(group->selectedIndex()));
    CalculateMasks(kAllDisplays);
    update();
    announce(QString::fromStdString(formatWords(outputFormat())));
}

// ---- program information

bool Main::lProgInfo_MouseDown(QLabel *label, qint64, qint64)
{
    oPopoverReference = std::make_unique<wAbout>();
    oPopoverReference->showAttachedTo(label);
    aboutfocus::follow(*oPopoverReference, *this);
    return false;
}

void Main::lProgInfo_MouseEnter(QLabel *) { setCursor(Qt::PointingHandCursor); }

void Main::lProgInfo_MouseExit(QLabel *) { setCursor(Qt::ArrowCursor); }

// ---- undo and redo

namespace {

// What a focused text field holds of its own: the user's edits since the program last wrote it,
// because each of the program's writes (setText, setPlainText) clears the field's undo and redo.
struct FieldTyping {
    bool undoable = false;
    bool redoable = false;
    std::function<void()> undo;
    std::function<void()> redo;
};

FieldTyping typingIn(QWidget *focus)
{
    if (auto *line = qobject_cast<QLineEdit *>(focus))
        return {line->isUndoAvailable(), line->isRedoAvailable(), [line] { line->undo(); },
                [line] { line->redo(); }};
    if (auto *area = qobject_cast<QTextEdit *>(focus))
        return {area->document()->isUndoAvailable(), area->document()->isRedoAvailable(),
                [area] { area->undo(); }, [area] { area->redo(); }};
    return {};
}

} // namespace

void Main::ConnectUndoKeys()
{
    auto *keys = new UndoKeys(this);
    for (const Display display : kDisplays)
        keys->releaseFrom(maskField(display));
    connect(keys, &UndoKeys::undoPressed, this, [this] { Undo(); });
    connect(keys, &UndoKeys::redoPressed, this, [this] { Redo(); });
}

void Main::Undo()
{
    const FieldTyping typing = typingIn(focusWidget());
    if (typing.undoable)
        typing.undo();
    else
        ShowStep(history.undo());
}

void Main::Redo()
{
    const FieldTyping typing = typingIn(focusWidget());
    if (typing.redoable)
        typing.redo();
    else if (!typing.undoable) // a redo never overwrites typing that is not confirmed yet
        ShowStep(history.redo());
}

void Main::ShowStep(const std::optional<DisplayMasks> &step)
{
    if (!step)
        return;
    lStatus->setText(QString());
    const std::size_t countBefore = drawing.animation.count();
    const std::size_t currentBefore = drawing.animation.current();
    drawing = history.drawing();
    framesChanged = true;
    applyMasks(*step, displays);
    Refresh(kAllDisplays); // records nothing: the history shows this state already
    // A step of the frames, or one made on another frame, takes the user to that frame.
    if (drawing.animation.count() != countBefore || drawing.animation.current() != currentBefore)
        TellFrames(FramePosition());
}
