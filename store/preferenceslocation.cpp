// The one composition of the preferences file's path, for the store, the single-instance guard
// and quillet-mask.
#include "store/preferenceslocation.h"

#include "store/datafolder.h"

#include <QDir>

QString preferencesFilePath(const QString &folderName, const QString &fileName)
{
    const QString dataFolder = userDataFolder();
    if (dataFolder.isEmpty())
        return QString(); // no home folder at all: nowhere to keep the file
    return QDir(QDir(dataFolder).filePath(folderName))
        .filePath(fileName + QStringLiteral(".preferences"));
}
