// Finds and loads the program's icon picture, which ships beside the program.
#pragma once

#include <QImage>
#include <QStringList>

namespace iconfile {

inline constexpr char kIconFileName[] = "sevensegred48.png";

// Where the icon is looked for, in order: beside the program, then in the install layout's
// <prefix>/share/quillet when the program sits in <prefix>/bin.
QStringList foldersFor(const QString &programFolder);

// The icon from the first folder that holds it; a null image when none does or it is unreadable.
QImage loadFrom(const QStringList &folders);

// The icon for this run: looked for once, on first use, in foldersFor(the program's folder), and
// kept, found or not. Null when the file is missing.
const QImage &programIcon();

// Tests: look in `folders` from now on, forgetting what was loaded before.
void searchFoldersForTesting(const QStringList &folders);

} // namespace iconfile
