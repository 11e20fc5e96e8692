// The user's per-user application-data folder ($XDG_DATA_HOME, else ~/.local/share).
#pragma once

#include <QString>

// An absolute path, read anew at every call; empty only when the user has no home folder at all.
// A relative XDG_DATA_HOME is ignored, as the XDG Base Directory rules demand, and without HOME
// the home folder comes from the password database.
QString userDataFolder();
