// Direct access to a preferences file for the tests, through the SQLite C API, not the store.
#pragma once

#include "store/preferencesschema.h"
#include "tests/support/qtprinters.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <ostream>
#include <utility>
#include <vector>

namespace preferencesfile {

struct Row {
    qint64 id;
    QString key;
    QString value;
    friend bool operator==(const Row &, const Row &) = default;
};

// A second connection to the file, as another program or another running copy would hold.
class Connection {
public:
    explicit Connection(const QString &path, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr) !=
            SQLITE_OK) {
            sqlite3_close(db);
            db = nullptr;
        }
    }
    ~Connection() { sqlite3_close(db); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool exec(const char *sql)
    {
        return db && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // Inserts a row as an earlier run or another tool might have written it.
    bool insert(const QString &key, const QString &value)
    {
        sqlite3_stmt *stmt = nullptr;
        if (!db ||
            sqlite3_prepare_v2(db, preferencesschema::kInsert, -1, &stmt, nullptr) != SQLITE_OK)
            return false;
        const QByteArray k = key.toUtf8();
        const QByteArray v = value.toUtf8();
        sqlite3_bind_text(stmt, 1, k.constData(), int(k.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(stmt, 2, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        const bool done = sqlite3_step(stmt) == SQLITE_DONE;
        sqlite3_finalize(stmt);
        return done;
    }

    // Every row of tblPreferences in id order; empty when the table cannot be read.
    std::vector<Row> rows()
    {
        std::vector<Row> result;
        sqlite3_stmt *stmt = nullptr;
        if (!db || sqlite3_prepare_v2(db, "SELECT id,key,value FROM tblPreferences ORDER BY id", -1,
                                      &stmt, nullptr) != SQLITE_OK)
            return result;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            result.push_back({sqlite3_column_int64(stmt, 0), text(stmt, 1), text(stmt, 2)});
        sqlite3_finalize(stmt);
        return result;
    }

    // The first column of every row the query returns, as text.
    QStringList firstColumn(const char *sql)
    {
        QStringList result;
        sqlite3_stmt *stmt = nullptr;
        if (!db || sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            return result;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            result << text(stmt, 0);
        sqlite3_finalize(stmt);
        return result;
    }

    // The CREATE statement SQLite keeps for the table, or empty text.
    QString tableSql()
    {
        sqlite3_stmt *stmt = nullptr;
        QString sql;
        if (db &&
            sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name='tblPreferences'", -1,
                               &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            sql = text(stmt, 0);
        sqlite3_finalize(stmt);
        return sql;
    }

private:
    static QString text(sqlite3_stmt *stmt, int column)
    {
        const auto *chars = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
        return QString::fromUtf8(chars, sqlite3_column_bytes(stmt, column));
    }

    sqlite3 *db = nullptr;
};

inline std::vector<Row> rows(const QString &path)
{
    Connection connection(path, SQLITE_OPEN_READONLY);
    return connection.rows();
}

// Creates a preferences file the way the program does, holding the given rows.
inline bool createFile(const QString &path, const std::vector<std::pair<QString, QString>> &content)
{
    Connection connection(path);
    if (!connection.exec(preferencesschema::kCreateTable))
        return false;
    for (const auto &[key, value] : content)
        if (!connection.insert(key, value))
            return false;
    return true;
}

inline QByteArray bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace preferencesfile
