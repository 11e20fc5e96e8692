// The frames' files: Ctrl+O opens a picture or an animation as the frames, Ctrl+S saves them as
// a GIF to the file they came from or were last saved to (asking the first time), Ctrl+Shift+S
// asks again.
#pragma once

#include "core/animation.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

class Main;

class FramesFile : public QObject {
    Q_OBJECT
public:
    explicit FramesFile(Main &window);

    void open();
    void save();
    void saveAs();

    // Whether the frames differ from the file last opened or saved; before any file, whether
    // anything is drawn in them at all.
    bool hasUnsavedFrames() const;
    // Where Ctrl+S saves; empty until a GIF has been opened or saved.
    QString savePath() const { return gifPath; }

private:
    // Asks whether to save frames not saved yet; true when they may be replaced now.
    bool mayReplaceFrames();
    bool saveTo(const QString &path);

    Main &window;
    QString gifPath;
    QString lastFile; // opened or saved: where the dialogs start
    std::optional<std::vector<quillet::Frame>> fileFrames;
};
