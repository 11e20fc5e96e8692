// The same composition as the store's constructor; a test holds the two together.
#include "app/preferenceslocation.h"

#include "app/datafolder.h"

#include <QDir>

QString preferencesFilePath(const QString &folderName, const QString &fileName)
{
    const QDir dataFolder(userDataFolder());
    return QDir(dataFolder.filePath(folderName))
        .filePath(fileName + QStringLiteral(".preferences"));
}
