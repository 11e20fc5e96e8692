// The data folder by the XDG Base Directory rules, read from the environment at every call.
#include "store/datafolder.h"

#include <QDir>
#include <QFile>

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace {

// A relative path would depend on the working folder the program happens to start in.
QString absolutePathFrom(const char *variable)
{
    const QString value = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QString();
}

QString homeFromPasswordDatabase()
{
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd *found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return QString();
    const QString home = QFile::decodeName(found->pw_dir);
    return QDir::isAbsolutePath(home) ? QDir::cleanPath(home) : QString();
}

} // namespace

QString userDataFolder()
{
    if (const QString dataHome = absolutePathFrom("XDG_DATA_HOME"); !dataHome.isEmpty())
        return dataHome;
    QString home = absolutePathFrom("HOME");
    if (home.isEmpty())
        home = homeFromPasswordDatabase();
    return home.isEmpty() ? QString() : QDir(home).filePath(QStringLiteral(".local/share"));
}
