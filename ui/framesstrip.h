// The frames strip, below the status bar while it is open: a button for each frame command, the
// current frame's delay, and every frame as a small picture in a list, the current one selected.
#pragma once

#include <QWidget>

#include <vector>

class FramesModel;
class Main;
class QAbstractButton;
class QListView;
class QPushButton;
class QSpinBox;
enum class FrameCommand;

// The buttons are named exactly as the commands ("New frame", "Play animation"...), with the
// command's key in their tooltips; the list is named "Frames", its items "Frame N". Choosing an
// item or a delay acts on the window; sync() shows the window's frames as they are.
class FramesStrip : public QWidget {
    Q_OBJECT
public:
    explicit FramesStrip(Main &window);

    // What changed since the last sync: the current frame's dots alone, or anything.
    enum class Change { CurrentFrame, Frames };
    void sync(Change change = Change::Frames);
    void focusList();

    QAbstractButton *playButton() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void addButtons(class QHBoxLayout *row);
    void addDelay(class QHBoxLayout *row);
    void addList(class QVBoxLayout *column);

    Main &window;
    std::vector<std::pair<FrameCommand, QPushButton *>> buttons;
    QSpinBox *delay = nullptr;
    QListView *list = nullptr;
    FramesModel *model = nullptr;
    bool syncing = false; // the strip shows the window's state: no command goes back to it
};
