// Finds the icon beside the program or in the install layout, and keeps it for the run.
#include "app/iconfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <optional>

namespace iconfile {
namespace {

constexpr qreal kLargeIconRatio = 2;

struct Cache {
    std::optional<QStringList> folders; // unset: the program's own folders
    std::optional<QImage> icon;         // set once looked for, even when nothing was found
    std::optional<QImage> large;        // likewise
};

Cache &cache()
{
    static Cache instance;
    return instance;
}

QStringList searchFolders()
{
    const Cache &c = cache();
    return c.folders.value_or(foldersFor(QCoreApplication::applicationDirPath()));
}

// The first folder that holds the icon, or an empty string.
QString iconFolder(const QStringList &folders)
{
    for (const QString &folder : folders) {
        if (QFileInfo::exists(QDir(folder).filePath(QLatin1String(kIconFileName))))
            return folder;
    }
    return {};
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
    const QString folder = iconFolder(folders);
    if (folder.isEmpty())
        return {};
    return QImage(QDir(folder).filePath(QLatin1String(kIconFileName)));
}

QImage loadLargeFrom(const QStringList &folders)
{
    // Only beside the icon itself, so the two pictures always come from one installation.
    const QString folder = iconFolder(folders);
    if (folder.isEmpty())
        return {};
    const QString path = QDir(folder).filePath(QLatin1String(kLargeIconFileName));
    if (!QFileInfo::exists(path))
        return {};
    QImage large(path);
    if (!large.isNull())
        large.setDevicePixelRatio(kLargeIconRatio);
    return large;
}

const QImage &programIcon()
{
    Cache &c = cache();
    if (!c.icon)
        c.icon = loadFrom(searchFolders());
    return *c.icon;
}

const QImage &programIconFor(qreal devicePixelRatio)
{
    if (devicePixelRatio <= 1)
        return programIcon();
    Cache &c = cache();
    if (!c.large)
        c.large = loadLargeFrom(searchFolders());
    return c.large->isNull() ? programIcon() : *c.large;
}

bool hasPictureFor(qreal devicePixelRatio)
{
    const QString folder = iconFolder(searchFolders());
    if (folder.isEmpty())
        return false;
    return devicePixelRatio <= 1 ||
           QFileInfo::exists(QDir(folder).filePath(QLatin1String(kLargeIconFileName)));
}

void searchFoldersForTesting(const QStringList &folders)
{
    cache().folders = folders;
    cache().icon.reset();
    cache().large.reset();
}

} // namespace iconfile
