// The undo and redo keys of a window, wherever its focus is.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

class QKeyEvent;
class QWidget;

// Text fields claim the undo and redo keys for their own undo before any shortcut of the window
// sees them. A field handed to releaseFrom leaves the keys to the window: the window's handlers
// then decide, for the field too, whether the key undoes typing or something else.
class UndoKeys : public QObject {
    Q_OBJECT
public:
    explicit UndoKeys(QWidget *window);

    void releaseFrom(QWidget *field);

    // The platform's standard bindings, plus Ctrl+Z to undo and Ctrl+Shift+Z and Ctrl+Y to redo
    // where the platform leaves one of them out (X11's own redo is Ctrl+Shift+Z alone).
    static QList<QKeySequence>
    undoKeys(QList<QKeySequence> platform = QKeySequence::keyBindings(QKeySequence::Undo));
    static QList<QKeySequence>
    redoKeys(QList<QKeySequence> platform = QKeySequence::keyBindings(QKeySequence::Redo));

signals:
    void undoPressed();
    void redoPressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isUndoOrRedo(const QKeyEvent *key) const;

    QList<QKeySequence> undo;
    QList<QKeySequence> redo;
};
