// Finds and loads the program's icon picture, which ships beside the program.
#pragma once

#include "quilletconfig.h"

#include <QImage>
#include <QStringList>

namespace iconfile {

inline constexpr const char *kIconFileName = quillet::config::kIconFileName;
// The same drawing at twice the size, for screens with two device pixels per point.
inline constexpr const char *kLargeIconFileName = quillet::config::kLargeIconFileName;

// Where the icon is looked for, in order: beside the program, then in the install layout's
// <prefix>/share/quillet when the program sits in <prefix>/bin.
QStringList foldersFor(const QString &programFolder);

// The icon from the first folder that holds it; a null image when none does or it is unreadable.
QImage loadFrom(const QStringList &folders);

// The twice-size drawing from the folder that loadFrom() takes the icon from, with a device pixel
// ratio of 2 so that it covers the icon's points; null when that folder has none or there is no
// icon at all.
QImage loadLargeFrom(const QStringList &folders);

// The icon for this run: looked for once, on first use, in foldersFor(the program's folder), and
// kept, found or not. Null when the file is missing.
const QImage &programIcon();

// The picture to draw on a device with this many pixels per point: above 1, the twice-size
// drawing when there is one (looked for once and kept, like the icon), else programIcon().
const QImage &programIconFor(qreal devicePixelRatio);

// Whether programIconFor(devicePixelRatio) has a picture of its own to load, asked of the file
// system only: nothing is read.
bool hasPictureFor(qreal devicePixelRatio);

// Tests: look in `folders` from now on, forgetting what was loaded before.
void searchFoldersForTesting(const QStringList &folders);

} // namespace iconfile
