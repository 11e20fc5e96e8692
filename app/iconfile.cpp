// Finds the icon beside the program or in the install layout, and keeps it for the run.
#include "iconfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <optional>

namespace iconfile {
namespace {

struct Cache {
    std::optional<QStringList> folders; // unset: the program's own folders
    std::optional<QImage> icon;         // set once looked for, even when nothing was found
};

Cache &cache()
{
    static Cache instance;
    return instance;
}

} // namespace

QStringList foldersFor(const QString &programFolder)
{
    const QDir dir(programFolder);
    return {QDir::cleanPath(dir.absolutePath()),
            QDir::cleanPath(dir.absoluteFilePath(QStringLiteral("../share/quillet")))};
}

QImage loadFrom(const QStringList &folders)
{
    for (const QString &folder : folders) {
        const QString path = QDir(folder).filePath(QLatin1String(kIconFileName));
        if (QFileInfo::exists(path))
            return QImage(path);
    }
    return {};
}

const QImage &programIcon()
{
    Cache &c = cache();
    if (!c.icon)
        c.icon = loadFrom(c.folders.value_or(foldersFor(QCoreApplication::applicationDirPath())));
    return *c.icon;
}

void searchFoldersForTesting(const QStringList &folders)
{
    cache().folders = folders;
    cache().icon.reset();
}

} // namespace iconfile
