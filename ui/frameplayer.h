// Plays the frames in the matrix, each for its delay, round and round, until anything is done.
#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class QKeyEvent;
class QWidget;

// While it plays, every key and every mouse press in the program stops it, as does any change
// of what is drawn but its own change of frame (noteChange); only the play command's own button
// and keys leave it to the command.
class FramePlayer : public QObject {
    Q_OBJECT
public:
    // `currentDelay` tells the current frame's delay in milliseconds.
    FramePlayer(QObject *parent, std::function<int()> currentDelay);
    ~FramePlayer() override;

    bool isPlaying() const { return playing; }
    void start();
    void stop();
    // What is drawn has changed: unless the change is the playing's own, the playing stops.
    void noteChange();
    // Presses and keys on this widget do not stop the playing (the play button toggles it).
    void exemptFromStopping(QWidget *widget) { exempt = widget; }
    // How long the frame shown now stays before the next; -1 when not playing.
    int scheduledDelay() const { return isPlaying() ? timer.interval() : -1; }

signals:
    // Time for the next frame: the listener shows it.
    void advance();
    void playingChanged(bool playing);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void tick();
    bool isPlayKey(const QKeyEvent &key) const;

    std::function<int()> currentDelay;
    QTimer timer;
    QPointer<QWidget> exempt;
    bool playing = false;
    bool advancing = false;
};
