// The editor window: three LED displays, their output fields and the commands around them.
//
// How the pieces meet: the display state (d1bm, d2bm, mtbm) is the one source of truth.
// Every handler that changes it ends the same way: UpdateFills recolours the shapes of the
// display it touched, CalculateMasks rewrites that display's output field in the selected
// format, and update() asks Qt to repaint later. Refresh, where every change ends, also records
// the new state as one step of the undo history (none when nothing changed), so undo and redo
// cover every kind of change without each handler knowing. The rules themselves (masks, import,
// edits) live in the core library; this class wires them to widgets. The window never opens a
// message box: it speaks to the user only through the status line lStatus.
//
// The matrix holds frames: what the user drew (the digits and every frame) is kept in `drawing`,
// whose current frame is the matrix's state; the undo history records drawings, so frame
// operations undo like any edit.
//
// The implementation is split by concern: main.cpp (construction, opening, closing, state to
// screen, Qt's events), maincontrols.cpp (the 29 controls, beside the layout table in
// mainlayout.h), maindisplays.cpp (the 87 shapes, painting and the hit test, beside the
// geometry in displaygeometry.h), maincommands.cpp (buttons, keys, clipboard, format, undo),
// mainaccessibility.cpp (the names screen readers speak, the displays' keyboard, F6, and what a
// screen reader is told of its own accord: announce() and the displays' news; the accessibility
// interfaces, made only when assistive technology asks, are in the accessible*.cpp files) and
// mainframes.cpp (the frames, their keys, strip, playing and files).
#pragma once

#include "core/displaymodel.h"
#include "core/drawing.h"
#include "core/maskformat.h"
#include "core/storedframes.h"
#include "core/undohistory.h"
#include "ui/announcement.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class DisplayKeyboard;
class FramePlayer;
class FramesFile;
class FramesStrip;
class OvalShape;
class RadioGroup;
class RectangleControl;
class StatusLine;
class RoundRectShape;
class Shape;
class wAbout;
enum class FrameCommand;

class Main : public QWidget {
    Q_OBJECT
public:
    // The one main window, created (and opened) on first use; the same window until it closes.
    static Main *instance();
    ~Main() override;

    // Which display, within the window's own code: Qt's X11 header declares a global Display.
    using Display = quillet::Display;

    // Which displays UpdateFills and CalculateMasks cover: all three, or one display's
    // selectorOf(display) (1 digit 1, 2 digit 2, 3 the matrix). CalculateMasks also takes
    // kSavePass, which stores the three masks in the preferences instead of showing them; any
    // other value covers nothing.
    static constexpr qint64 kAllDisplays = 0;
    static constexpr qint64 kSavePass = 8;
    static constexpr qint64 selectorOf(Display display)
    {
        return static_cast<qint64>(quillet::indexOf(display)) + 1;
    }

    void CalculateMasks(qint64 selector);
    QString CleanInputString(const QString &text) const;
    void ExportBitmask(const QString &text);
    QString GetClipboard();
    void ImportD1(const QString &text);
    void ImportD2(const QString &text);
    // False when the text is not eight comma-separated values; the matrix is then unchanged.
    bool ImportMT(const QString &text);
    void UpdateFills(qint64 selector);

    // Window events.
    void Event_Opening();
    void Event_Closing();
    bool Event_MouseDown(qint64 x, qint64 y);
    void Event_Paint(QPainter &painter);

    // Control events.
    void bD1All_Pressed(QPushButton *button);
    void bD1Clear_Pressed(QPushButton *button);
    void bD2All_Pressed(QPushButton *button);
    void bD2Clear_Pressed(QPushButton *button);
    bool d1Out_KeyDown(QLineEdit *field, const QString &key);
    bool d2Out_KeyDown(QLineEdit *field, const QString &key);
    void bD2Import_Pressed(QPushButton *button);
    void bD2Export_Pressed(QPushButton *button);
    void bD1Import_Pressed(QPushButton *button);
    void bD1Export_Pressed(QPushButton *button);
    bool lProgInfo_MouseDown(QLabel *label, qint64 x, qint64 y);
    void lProgInfo_MouseEnter(QLabel *label);
    void lProgInfo_MouseExit(QLabel *label);
    void bMtAll_Pressed(QPushButton *button);
    void bMtClear_Pressed(QPushButton *button);
    bool mtOUt_KeyDown(QTextEdit *field, const QString &key);
    void bMtExport_Pressed(QPushButton *button);
    void bMtImport_Pressed(QPushButton *button);
    void bMtShftD_Pressed(QPushButton *button);
    void bMtShftU_Pressed(QPushButton *button);
    void bMtRot_Pressed(QPushButton *button);
    void bMtShftR_Pressed(QPushButton *button);
    void bMtShftL_Pressed(QPushButton *button);
    void rgOutput_SelectionChanged(RadioGroup *group, int item);
    void bMtInvert_Pressed(QPushButton *button);

    // The undo and redo keys. In an output field that holds typing of its own they act on the
    // typing, as in any text field; everywhere else on the display state.
    void Undo();
    void Redo();

    // What the window's other parts (the copy menu, the displays' keyboard and accessibility
    // interfaces) read and do.
    const quillet::DisplayState &displayState() const { return displays; }
    quillet::OutputFormat outputFormat() const;
    // The status line's message; the empty text is no message. A screen reader hears it too.
    void showStatus(const QString &text);
    QString statusText() const;
    // Tells a screen reader `text` without showing it, once the current action is done, in one
    // announcement with all else the action tells (its message, the masks it changed); nothing
    // while no assistive technology listens.
    void announce(const QString &text, Announcement kind = Announcement::Message);
    // The output field that shows the display's mask.
    QWidget *maskField(Display display) const;
    // An element's shape and the point it is drawn centred on, in window pixels; no shape
    // before the window's opening has built them.
    const Shape *elementShape(Display display, int index) const;
    QPoint elementCentre(Display display, int index) const;
    // F6 into the displays, and the keys that edit them there. Empty before it is made and once
    // the window, closing, has deleted it, when the accessibility interfaces that ask for it may
    // still be asked about the window.
    DisplayKeyboard *displayKeyboard() const;

    // The matrix's frames (mainframes.cpp). The matrix shows the current frame, and every
    // matrix edit changes it; the frame commands and the delay are steps of the undo history.
    const quillet::Animation &frames() const { return drawing.animation; }
    // A frame command, from its button, its key or a menu.
    void DoFrameCommand(FrameCommand command);
    void SelectFrame(std::size_t index);
    void SetFrameDelay(int milliseconds);
    // Replaces every frame (a file opened), as one step that undo takes back; the first frame
    // becomes current.
    void ReplaceFrames(std::vector<quillet::Frame> frames);
    bool isPlaying() const;
    FramePlayer *framePlayer() const { return player; }
    // The frames strip, below the status bar: the window grows by its height while it is open,
    // and whether it is open is remembered. `focus` takes the keyboard to its list of frames.
    bool framesStripShown() const;
    void ShowFramesStrip(bool shown, bool focus = false);
    // The news of the frames ("Frame 3 of 12", playing started or stopped), for the user and
    // for screen readers.
    void TellFrames(const QString &text);
    // "Frame 3 of 12".
    QString FramePosition() const;

signals:
    // A change of the display state has reached the screen (Refresh) for the displays of
    // `selector`: what assistive technology is told of, when it listens.
    void displaysRefreshed(qint64 selector);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class WindowParts; // tests reach the controls and the state by their names

    Main();

    // Controls, in the order they are created.
    QPushButton *bD1All;
    QPushButton *bD1Clear;
    QPushButton *bD2All;
    QPushButton *bD2Clear;
    RectangleControl *d1place;
    RectangleControl *d2place;
    QLineEdit *d1Out;
    QLineEdit *d2Out;
    QPushButton *bD2Import;
    QPushButton *bD2Export;
    QPushButton *bD1Import;
    QPushButton *bD1Export;
    RectangleControl *rStatus;
    QLabel *lProgInfo;
    StatusLine *lStatus;
    QPushButton *bMtAll;
    QPushButton *bMtClear;
    RectangleControl *mtplace;
    QTextEdit *mtOUt;
    QPushButton *bMtExport;
    QPushButton *bMtImport;
    QPushButton *bMtShftD;
    QPushButton *bMtShftU;
    QPushButton *bMtRot;
    QPushButton *bMtShftR;
    QPushButton *bMtShftL;
    RadioGroup *rgOutput;
    QLabel *lOutputRG;
    QPushButton *bMtInvert;

    // Display state: 1 lit, 0 unlit; the matrix is indexed [column][row].
    quillet::DisplayState displays;
    quillet::D1Bits &d1bm = displays.d1bm;
    quillet::D2Bits &d2bm = displays.d2bm;
    quillet::MatrixBits &mtbm = displays.mtbm;

    // What the user drew: the digits' masks and every frame of the matrix, the current one
    // being the matrix above. Refresh brings it up to date with the displays.
    quillet::Drawing drawing;
    // Set by whatever changes the frames or which one is current, until RecordDrawing has
    // recorded it: without it, only the displays can have changed.
    bool framesChanged = false;

    // The drawings of this run, for undo and redo; the ones restored at opening first.
    quillet::UndoHistory history;

    // What the preferences held of the frames at opening: none (an earlier version's file, or
    // no frames drawn), frames, or a text that could not be read, which is kept in the file
    // until there are frames to store over it.
    quillet::StoredFrames::Status storedFrames = quillet::StoredFrames::Status::Absent;

    FramesStrip *framesStrip = nullptr; // made when first shown
    FramePlayer *player = nullptr;
    FramesFile *framesFile = nullptr;

    // Shapes, one per element, drawn centred on (xoff, yoff).
    std::array<std::unique_ptr<RoundRectShape>, quillet::kD1Segments> d1;
    std::array<std::unique_ptr<RoundRectShape>, quillet::kD2Segments> d2;
    std::array<std::array<std::unique_ptr<OvalShape>, quillet::kMatrixSize>, quillet::kMatrixSize>
        mt;
    std::array<qint64, quillet::kD1Segments> d1xoff{}, d1yoff{};
    std::array<qint64, quillet::kD2Segments> d2xoff{}, d2yoff{};
    std::array<std::array<qint64, quillet::kMatrixSize>, quillet::kMatrixSize> mtxoff{}, mtyoff{};
    qint64 d1xo = 0, d1yo = 0, d2xo = 0, d2yo = 0, mxo = 0, myo = 0, msp = 0;

    // The About window most recently opened.
    std::unique_ptr<wAbout> oPopoverReference;

    // Made when the window is (mainaccessibility.cpp); see displayKeyboard().
    QPointer<DisplayKeyboard> keyboard;

    // Whether Shift was held as bMtRot last went down, until the press has turned the matrix.
    bool shiftAtRotatePress = false;

    // The window's life (main.cpp).
    void Layout();
    void SavePass();
    // Ends every state change: recolour, rewrite the output field, repaint later, record the
    // state in the undo history.
    void Refresh(qint64 selector);
    // Brings the drawing up to date with the displays, records it in the undo history and
    // shows it in the frames strip; a change that is not the playing's own stops the playing.
    void RecordDrawing();
    bool OutputFieldKeyDown(QObject *field, const QString &key);

    // Controls (maincontrols.cpp).
    void CreateControls();
    void SetTabOrder();

    // What assistive technology and the keyboard reach beyond the controls' own ways
    // (mainaccessibility.cpp): the controls' accessible names, the displays' keyboard, F1, and
    // the news of the displays.
    void ConnectAccessibility();
    // A screen reader hears what was wrong with a mask text that a display took all the same.
    void TellUnreadable(Display display, const QString &text);
    // The field's confirmed text was refused: marked invalid for assistive technology.
    void MarkRefused(Display display);

    // Displays (maindisplays.cpp).
    void BuildD1();
    void BuildD2();
    void BuildMatrix();

    // Commands (maincommands.cpp): an edit of one display, from the emptied status line to the
    // repaint request.
    void EditDisplay(Display display, const std::function<void()> &edit);
    // What a digit's import button and Return in its field do, given the digit's import.
    using DigitImport = void (Main::*)(const QString &text);
    void ImportDigitFromClipboard(DigitImport import);
    bool DigitOutKeyDown(QLineEdit *field, const QString &key, DigitImport import);
    void ConnectUndoKeys();
    // Shows a state that undo or redo brought back, if there is one, as any change ends.
    void ShowStep(const std::optional<quillet::DisplayMasks> &step);

    // Frames (mainframes.cpp).
    void ConnectFrames();
    // Reads the stored frames at opening, after the matrix's own mask (read or not).
    void RestoreFrames(bool matrixRead);
    // Whether the save pass stores the frames: not while there is nothing the matrix's own
    // mask does not keep, unless frames were read at opening (they are then stored as they
    // are now, one frame or more); so never over stored frames that could not be read.
    bool StoresFrames() const;
    // Makes the current frame the matrix, as any change ends.
    void ShowCurrentFrame();
    // A frame operation: `edit` answers whether it did anything; `refused` is the news when
    // it did not (empty: the frame's place is news enough).
    void EditFrames(const std::function<bool()> &edit, const QString &refused = {});
    void AdvancePlaying();
    void PlayingChanged(bool playing);
    // Opens or closes the strip and sizes the window to it, remembering nothing.
    void PlaceFramesStrip(bool shown);
};
