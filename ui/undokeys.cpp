// Undo and redo shortcuts for a whole window, fields included.
#include "ui/undokeys.h"

#include <QEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <QWidget>

#include <initializer_list>
#include <utility>

namespace {

QList<QKeySequence> withKeys(QList<QKeySequence> keys, std::initializer_list<QKeyCombination> more)
{
    for (const QKeyCombination combination : more) {
        if (!keys.contains(QKeySequence(combination)))
            keys.append(QKeySequence(combination));
    }
    return keys;
}

} // namespace

QList<QKeySequence> UndoKeys::undoKeys(QList<QKeySequence> platform)
{
    return withKeys(std::move(platform), {Qt::CTRL | Qt::Key_Z});
}

QList<QKeySequence> UndoKeys::redoKeys(QList<QKeySequence> platform)
{
    return withKeys(std::move(platform), {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y});
}

UndoKeys::UndoKeys(QWidget *window) : QObject(window), undo(undoKeys()), redo(redoKeys())
{
    auto *undoShortcut = new QShortcut(window);
    undoShortcut->setKeys(undo);
    connect(undoShortcut, &QShortcut::activated, this, &UndoKeys::undoPressed);
    auto *redoShortcut = new QShortcut(window);
    redoShortcut->setKeys(redo);
    connect(redoShortcut, &QShortcut::activated, this, &UndoKeys::redoPressed);
}

void UndoKeys::releaseFrom(QWidget *field)
{
    field->installEventFilter(this);
}

bool UndoKeys::isUndoOrRedo(const QKeyEvent *key) const
{
    // Compared as QKeyEvent::matches compares with the standard keys.
    const Qt::KeyboardModifiers modifiers =
        key->modifiers() & ~(Qt::KeypadModifier | Qt::GroupSwitchModifier);
    const QKeySequence pressed(QKeyCombination(modifiers, Qt::Key(key->key())));
    return undo.contains(pressed) || redo.contains(pressed);
}

bool UndoKeys::eventFilter(QObject *, QEvent *event)
{
    // A field that accepts the override takes the key as its own; left unaccepted, the key goes
    // to the window's shortcuts.
    if (event->type() == QEvent::ShortcutOverride &&
        isUndoOrRedo(static_cast<QKeyEvent *>(event))) {
        event->ignore();
        return true;
    }
    return false;
}
