// The editor window's status line: where the window tells the user anything.
#pragma once

#include <QLabel>

// A label that keeps every message whole in a font that fits (as the version label does) and
// tells assistive technology of each message, also one shown again, which a plain label keeps
// quiet about. Screen readers see it as a status bar.
class StatusLine : public QLabel {
    Q_OBJECT
public:
    explicit StatusLine(QWidget *parent = nullptr);

    // Hides QLabel::setText, which is not virtual: the window holds its status line as a
    // StatusLine, so every message it shows passes through here.
    void setText(const QString &text);

protected:
    // A message shown before the line is first shown is fitted then, once.
    void showEvent(QShowEvent *event) override;
};
