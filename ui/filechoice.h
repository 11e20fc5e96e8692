// The questions the frames' files ask the user: which file, and whether to save first. Dialogs
// by default; tests install answers of their own.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace filechoice {

enum class Purpose { Open, Save };

// The file chosen, or the empty text when the user cancelled. `suggested` is where a save
// dialog starts.
using FileAsker =
    std::function<QString(QWidget *parent, Purpose purpose, const QString &suggested)>;
QString askFile(QWidget *parent, Purpose purpose, const QString &suggested = {});
// Installs another asker (an empty one restores the dialogs); returns the previous one.
FileAsker setFileAsker(FileAsker asker);

// What to do with frames not saved yet, before they are replaced.
enum class Unsaved { Save, Discard, Cancel };
using UnsavedAsker = std::function<Unsaved(QWidget *parent, const QString &question)>;
Unsaved askUnsaved(QWidget *parent, const QString &question);
UnsavedAsker setUnsavedAsker(UnsavedAsker asker);

} // namespace filechoice
