// The data folder comes from QStandardPaths, which reads XDG_DATA_HOME anew at every call.
#include "app/datafolder.h"

#include <QStandardPaths>

QString userDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}
