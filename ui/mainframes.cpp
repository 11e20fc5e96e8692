// The matrix's frames: the frame commands and their keys, the drawing kept with the displays, the
// frames at opening and in the save pass, the strip, playing and the news of it all.
#include "ui/main.h"

#include "app/app.h"
#include "app/classpreferences.h"
#include "core/displayops.h"
#include "core/framestext.h"
#include "core/storedframes.h"
#include "store/preferencesschema.h"
#include "ui/framecommands.h"
#include "ui/frameplayer.h"
#include "ui/framesfile.h"
#include "ui/framesstrip.h"
#include "ui/mainlayout.h"
#include "ui/statusline.h"

#include <QAbstractButton>
#include <QShortcut>

#include <array>
#include <utility>

using namespace quillet;

namespace {

// Shown when addBlank or duplicate returns false, that is, when the animation already holds
// kMostFrames frames.
QString refusedFull()
{
    return QStringLiteral("No frame added: an animation holds at most %1 frames.").arg(kMostFrames);
}

} // namespace

void Main::ConnectFrames()
{
    // The player is given a function rather than a number, so it reads the current frame's delay
    // each time it calls it. It also means delay changes need no separate notice to the player.
    player = new FramePlayer(this, [this] { return int(drawing.animation.currentFrame().delay); });
    connect(player, &FramePlayer::advance, this, [this] { AdvancePlaying(); });
    connect(player, &FramePlayer::playingChanged, this, [this](bool on) { PlayingChanged(on); });
    framesFile = new FramesFile(*this);
    // One shortcut is made per entry in kFrameCommands. The alternative key is added only when it
    // differs from an empty QKeyCombination.
    for (const FrameCommandSpec &spec : kFrameCommands) {
        auto *shortcut = new QShortcut(this);
        QList<QKeySequence> keys{QKeySequence(spec.key)};
        if (spec.alternative != QKeyCombination())
            keys.append(QKeySequence(spec.alternative));
        shortcut->setKeys(keys);
        // The command is copied into the lambda, so each shortcut keeps its own command after the
        // loop moves on.
        const FrameCommand command = spec.command;
        connect(shortcut, &QShortcut::activated, this,
                [this, command] { DoFrameCommand(command); });
    }
}

void Main::DoFrameCommand(FrameCommand command)
{
    Animation &frames = drawing.animation;
    switch (command) {
    case FrameCommand::New:
        // Only New and Duplicate pass a refusal text. A false return from the other edits still
        // shows the frame position.
        EditFrames([&frames] { return frames.addBlank(); }, refusedFull());
        return;
    case FrameCommand::Duplicate:
        EditFrames([&frames] { return frames.duplicate(); }, refusedFull());
        return;
    case FrameCommand::Delete:
        // Remove, Previous and Next are always reported as done, whatever the animation made of
        // them.
        EditFrames([&frames] {
            frames.remove();
            return true;
        });
        return;
    case FrameCommand::MoveEarlier:
        EditFrames([&frames] { return frames.moveEarlier(); });
        return;
    case FrameCommand::MoveLater:
        EditFrames([&frames] { return frames.moveLater(); });
        return;
    case FrameCommand::Previous:
        EditFrames([&frames] {
            frames.previous();
            return true;
        });
        return;
    case FrameCommand::Next:
        EditFrames([&frames] {
            frames.next();
            return true;
        });
        return;
    case FrameCommand::Play:
        if (player->isPlaying())
            player->stop();
        else
            player->start();
        return;
    case FrameCommand::ShowStrip:
        ShowFramesStrip(!framesStripShown(), true);
        return;
    case FrameCommand::Open:
        framesFile->open();
        return;
    case FrameCommand::Save:
        framesFile->save();
        return;
    case FrameCommand::SaveAs:
        framesFile->saveAs();
        return;
    }
}

// The news of the frames replaces whatever the status line said, as an edit empties it.
void Main::EditFrames(const std::function<bool()> &edit, const QString &refused)
{
    // The matrix is reshown even when the edit was refused. The status then shows the position
    // unless the edit failed and a refusal text was given: a false from addBlank with
    // refusedFull() shows that message.
    const bool done = edit();
    ShowCurrentFrame();
    TellFrames(done || refused.isEmpty() ? FramePosition() : refused);
}

void Main::SelectFrame(std::size_t index)
{
    // Selecting the current frame or an index past the end does nothing, so the status line is
    // left as it was.
    if (index == drawing.animation.current() || index >= drawing.animation.count())
        return;
    EditFrames([this, index] {
        drawing.animation.select(index);
        return true;
    });
}

void Main::SetFrameDelay(int milliseconds)
{
    // The clamped value is compared, so a request that clamps to the present delay changes
    // nothing. setDelay is still handed the raw value.
    if (clampedDelay(milliseconds) == drawing.animation.currentFrame().delay)
        return;
    lStatus->setText(QString());
    drawing.animation.setDelay(milliseconds);
    // A delay belongs to the frames, not to the displays, so the whole drawing must be recorded.
    framesChanged = true;
    RecordDrawing();
}

void Main::ReplaceFrames(std::vector<Frame> frames)
{
    player->stop();
    // Playing stops before the frames are replaced, and the first frame becomes current.
    drawing.animation = Animation(std::move(frames), 0);
    ShowCurrentFrame();
}

void Main::ShowCurrentFrame()
{
    // Setting this makes the next RecordDrawing record the whole drawing rather than the masks
    // alone. Only the matrix is refreshed; the digits are left as they are.
    framesChanged = true;
    setMatrixRows(displays, drawing.animation.currentFrame().rows);
    Refresh(selectorOf(Display::Matrix));
}

// A change of the displays alone (the digits, the current frame's dots) is recorded without
// comparing the other frames, so that a click costs the same among thousands of frames.
void Main::RecordDrawing()
{
    // The displays' masks are copied back into the drawing, and the matrix rows go into the
    // current frame.
    const DisplayMasks shown = masksOf(displays);
    drawing.d1 = shown.d1;
    drawing.d2 = shown.d2;
    drawing.animation.setRows(shown.rows);
    if (framesChanged)
        history.record(drawing);
    else
        history.record(shown);
    // The player is null until ConnectFrames has run.
    if (player)
        player->noteChange();
    if (framesStrip && framesStrip->isVisible())
        framesStrip->sync(framesChanged ? FramesStrip::Change::Frames
                                        : FramesStrip::Change::CurrentFrame);
    // Cleared after each record, so only the record that follows a change of frames pays for the
    // whole drawing.
    framesChanged = false;
}

QString Main::FramePosition() const
{
    // The index is zero-based: current 0 of 3 frames reads "Frame 1 of 3".
    return QStringLiteral("Frame %1 of %2")
        .arg(drawing.animation.current() + 1)
        .arg(drawing.animation.count());
}

void Main::TellFrames(const QString &text)
{
    lStatus->setText(text);
}

// ---- playing

bool Main::isPlaying() const
{
    return player && player->isPlaying();
}

void Main::AdvancePlaying()
{
    drawing.animation.next();
    ShowCurrentFrame();
}

void Main::PlayingChanged(bool playing)
{
    if (framesStrip && framesStrip->isVisible())
        framesStrip->sync();
    const std::size_t count = drawing.animation.count();
    // The count takes the singular only for exactly one frame.
    TellFrames(playing ? (count == 1 ? QStringLiteral("Playing 1 frame")
                                     : QStringLiteral("Playing %1 frames").arg(count))
                       : QStringLiteral("Stopped at frame %1 of %2")
                             .arg(drawing.animation.current() + 1)
                             .arg(count));
}

// ---- the strip

bool Main::framesStripShown() const
{
    return framesStrip && framesStrip->isVisible();
}

void Main::ShowFramesStrip(bool shown, bool focus)
{
    // The preference is written only when visibility actually changes, so refocusing a strip that
    // is already shown stores nothing.
    if (shown != framesStripShown()) {
        PlaceFramesStrip(shown);
        App::instance()->cfgDB->setBooleanValue(preferencesschema::kFramesShown, shown);
    }
    if (shown && focus)
        framesStrip->focusList();
}

void Main::PlaceFramesStrip(bool shown)
{
    // The strip is built when it is first shown, and its play button is exempted from stopping the
    // player.
    if (shown && !framesStrip) {
        framesStrip = new FramesStrip(*this);
        player->exemptFromStopping(framesStrip->playButton());
    }
    if (!framesStrip)
        return;
    // The strip sits below the fixed window area, and the window grows by its height: with a size
    // hint 120 high, the window becomes 900 by 570. Hiding gives height 0, back to 900 by 450.
    const int height = shown ? framesStrip->sizeHint().height() : 0;
    framesStrip->setGeometry(0, layout::kWindowHeight, layout::kWindowWidth, height);
    if (shown)
        framesStrip->sync();
    setFixedSize(layout::kWindowWidth, layout::kWindowHeight + height);
    framesStrip->setVisible(shown);
}

// ---- kept in the preferences

void Main::RestoreFrames(bool matrixRead)
{
    classPreferences &prefs = *App::instance()->cfgDB;
    const QString text = prefs.getStringValue(preferencesschema::kFrames, QString());
    const QString number = prefs.getStringValue(preferencesschema::kCurrentFrame, QString());
    std::optional<MatrixRows> matrix;
    // The matrix's rows are offered to restoredFrames only when the matrix's own mask was read.
    if (matrixRead)
        matrix = masksOf(displays).rows;
    StoredFrames stored = restoredFrames(text.toStdString(), number.toStdString(), matrix);
    storedFrames = stored.status;
    drawing.animation = std::move(stored.animation);
    framesChanged = true;
    // The matrix shows the current frame already, unless its own mask did not read and frames
    // did. (A matrix that reads nothing keeps the stored text in its field, as it always has.)
    if (storedFrames == StoredFrames::Status::Read && !matrixRead)
        ShowCurrentFrame();
    else
        RecordDrawing();
}

// One frame at the default delay is what the matrix's own mask keeps whole.
bool Main::StoresFrames() const
{
    // A single frame at the default delay that was not read from stored frames needs no frames
    // stored. More frames, another delay, or frames that were read all do.
    return storedFrames == StoredFrames::Status::Read || drawing.animation.count() > 1 ||
           drawing.animation.currentFrame().delay != kDefaultFrameDelayMs;
}
