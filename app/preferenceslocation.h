// Where the editor's preferences file lies, for the editor and for quillet-mask alike.
#pragma once

#include <QString>

// The names the editor opens its store with: <user data folder>/Tovarin/Quillet.preferences.
inline constexpr char kPreferencesFolderName[] = "Tovarin";
inline constexpr char kPreferencesFileName[] = "Quillet";

// <user data folder>/<folderName>/<fileName>.preferences, composed as the store composes it.
QString preferencesFilePath(const QString &folderName, const QString &fileName);
