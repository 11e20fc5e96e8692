// Where the editor's preferences file lies, for the editor and for quillet-mask alike.
#pragma once

#include <QString>

// The names the editor opens its store with: <user data folder>/Tovarin/Quillet.preferences.
inline constexpr char kPreferencesFolderName[] = "Tovarin";
inline constexpr char kPreferencesFileName[] = "Quillet";

// How long a reader or writer of the file waits for another program's write to finish: long
// enough for another running copy to finish its save, short enough that a lock nobody releases
// turns into a message instead of a hang.
inline constexpr int kPreferencesBusyTimeoutMs = 1000;

// <user data folder>/<folderName>/<fileName>.preferences; empty when there is no data folder.
QString preferencesFilePath(const QString &folderName, const QString &fileName);
