// The file is found by the editor's own code and read with the editor's own query and keys, one
// key at a time, so a file with several rows for a key reads as the editor reads it. Opened
// read-only and only when it exists: nothing is ever created or changed.
#include "cli/storedmasksreader.h"

#include "store/datafolder.h"
#include "store/preferenceslocation.h"
#include "store/preferencesschema.h"
#include "store/sqlitedatabase.h"

#include <QDir>
#include <QFileInfo>

namespace maskcli {

namespace {

namespace schema = preferencesschema;

void markUnreadable(StoredMasks &stored, const SqliteDatabase &db)
{
    stored.status = StoredMasks::Status::Unreadable;
    stored.detail = db.errorMessage().toStdString();
    stored.locked = db.errorWasBusy();
}

} // namespace

void readStoredMasks(StoredMasks &stored)
{
    const QString dataFolder = userDataFolder();
    if (dataFolder.isEmpty() || QDir::isRelativePath(dataFolder)) {
        stored.status = StoredMasks::Status::NoDataFolder;
        return;
    }
    const QString path = preferencesFilePath(QString::fromLatin1(kPreferencesFolderName),
                                             QString::fromLatin1(kPreferencesFileName));
    stored.path = path.toStdString();
    if (!QFileInfo(path).isFile()) {
        stored.status = StoredMasks::Status::NoFile;
        return;
    }
    SqliteDatabase db;
    if (!db.open(path, SqliteDatabase::OpenMode::ReadOnly)) {
        markUnreadable(stored, db);
        return;
    }
    db.setBusyTimeout(kPreferencesBusyTimeoutMs);

    // Each key in its own query, as the editor reads it.
    const auto read = [&](const char *key, std::optional<std::string> &into) {
        auto query = db.prepare(schema::kSelect);
        if (!query.isValid() || !query.bindText(0, QString::fromStdString(schema::storedKey(key))))
            return false;
        const auto step = query.step();
        if (step == SqliteDatabase::Statement::Step::Row)
            into = query.columnText(schema::kValueColumn).value_or(QString()).toStdString();
        return step != SqliteDatabase::Statement::Step::Error;
    };
    for (const quillet::Display display : quillet::kDisplays) {
        if (!read(schema::maskKey(display), stored.mask(display))) {
            markUnreadable(stored, db);
            return;
        }
    }
    if (!read(schema::kFrames, stored.frames) || !read(schema::kCurrentFrame, stored.currentFrame))
        markUnreadable(stored, db);
}

} // namespace maskcli
