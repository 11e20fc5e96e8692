// The user's per-user application-data folder ($XDG_DATA_HOME, else ~/.local/share).
#pragma once

#include <QString>

QString userDataFolder();
