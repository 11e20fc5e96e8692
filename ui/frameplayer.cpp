// The playing is a single-shot timer set anew for each frame's delay; while it runs, an event
// filter on the application watches for the keys and presses that stop it.
#include "ui/frameplayer.h"

#include "ui/framecommands.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QWidget>

#include <utility>

FramePlayer::FramePlayer(QObject *parent, std::function<int()> currentDelay)
    : QObject(parent), currentDelay(std::move(currentDelay))
{
    timer.setSingleShot(true);
    timer.setTimerType(Qt::PreciseTimer); // delays of tens of milliseconds are the point
    connect(&timer, &QTimer::timeout, this, [this] { tick(); });
}

FramePlayer::~FramePlayer()
{
    qApp->removeEventFilter(this);
}

void FramePlayer::start()
{
    if (playing)
        return;
    playing = true;
    timer.start(currentDelay());
    qApp->installEventFilter(this);
    emit playingChanged(true);
}

void FramePlayer::stop()
{
    if (!playing)
        return;
    playing = false;
    timer.stop();
    qApp->removeEventFilter(this);
    emit playingChanged(false);
}

void FramePlayer::noteChange()
{
    if (!advancing)
        stop();
}

void FramePlayer::tick()
{
    advancing = true;
    emit advance();
    advancing = false;
    if (!playing) // the listener stopped the playing: nothing to wait for
        return;
    timer.start(currentDelay());
}

bool FramePlayer::isPlayKey(const QKeyEvent &key) const
{
    const FrameCommandSpec &play = frameCommandSpec(FrameCommand::Play);
    const QKeyCombination pressed(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key()));
    return pressed == play.key || pressed == play.alternative;
}

bool FramePlayer::eventFilter(QObject *watched, QEvent *event)
{
    const bool onExempt = exempt && watched == exempt.data();
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        // A modifier alone is the start of a key, perhaps the play key.
        const bool modifierAlone = key->key() == Qt::Key_Shift || key->key() == Qt::Key_Control ||
                                   key->key() == Qt::Key_Alt || key->key() == Qt::Key_Meta ||
                                   key->key() == Qt::Key_AltGr;
        if (!onExempt && !modifierAlone && !isPlayKey(*key))
            stop();
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (!onExempt)
            stop();
        break;
    default:
        break;
    }
    return false;
}
