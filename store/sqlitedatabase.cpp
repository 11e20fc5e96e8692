// Keeps the SQLite handles and their error state behind RAII so no caller can leak or misread them.
#include "store/sqlitedatabase.h"

#include "core/asciicase.h"

#include <QByteArray>
#include <QFile>

#include <sqlite3.h>

#include <algorithm>
#include <utility>

namespace {

// SQL identifiers ignore ASCII letter case, so a column read by name must too.
bool sameIdentifier(std::string_view a, std::string_view b)
{
    return quillet::equalsIgnoringAsciiCase(a, b);
}

// The preferences are a handful of short rows: SQLite's default memory for a connection (a
// 120 KiB lookaside buffer and a bulk page-cache allocation, both written through when the
// connection opens) would be most of what the program keeps for them. Set once, before SQLite
// initialises; if something else in the process initialised it first, the defaults stay.
void configureSmallFootprint()
{
    static const bool configured = [] {
        sqlite3_config(SQLITE_CONFIG_LOOKASIDE, 0, 0);
        sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
        return true;
    }();
    (void)configured;
}

} // namespace

SqliteDatabase::~SqliteDatabase()
{
    close();
}

bool SqliteDatabase::open(const QString &path, OpenMode mode)
{
    close();
    // No SQLITE_OPEN_URI: the path is always a plain file name, whatever characters it holds.
    int flags = mode == OpenMode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    if (mode == OpenMode::CreateReadWrite)
        flags |= SQLITE_OPEN_CREATE;
    configureSmallFootprint();
    sqlite3 *handle = nullptr;
    const int code = sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, flags, nullptr);
    if (code != SQLITE_OK) {
        // Even a failed open usually hands back a handle, which carries the message.
        lastMessage = QString::fromUtf8(handle ? sqlite3_errmsg(handle) : sqlite3_errstr(code));
        lastBusy = false;
        sqlite3_close(handle);
        return false;
    }
    db = handle;
    recordResult(code);
    return true;
}

void SqliteDatabase::close()
{
    // close_v2 defers the real close should a statement still be alive, instead of failing.
    sqlite3_close_v2(db);
    db = nullptr;
}

void SqliteDatabase::setBusyTimeout(int milliseconds)
{
    if (db)
        sqlite3_busy_timeout(db, milliseconds);
}

bool SqliteDatabase::exec(const char *sql)
{
    if (!db) {
        lastMessage = QStringLiteral("no database connection");
        lastBusy = false;
        return false;
    }
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    recordResult(code);
    return code == SQLITE_OK;
}

SqliteDatabase::Table SqliteDatabase::findTable(const char *name)
{
    if (!db) {
        lastMessage = QStringLiteral("no database connection");
        lastBusy = false;
        return Table::Failed;
    }
    // With no column named, this only reads the schema and looks the table up: no SQL to parse.
    const int code = sqlite3_table_column_metadata(db, "main", name, nullptr,
                                                   nullptr, nullptr, nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) {
        recordResult(code);
        return Table::Present;
    }
    // "No such table" comes as a plain error once the schema has been read; a file that is no
    // database, or a lock, as their own codes.
    if (code == SQLITE_ERROR && sqlite3_extended_errcode(db) == SQLITE_ERROR) {
        recordResult(SQLITE_OK);
        return Table::Absent;
    }
    recordResult(code);
    return Table::Failed;
}

SqliteDatabase::Statement SqliteDatabase::prepare(const char *sql)
{
    sqlite3_stmt *stmt = nullptr;
    if (!db) {
        lastMessage = QStringLiteral("no database connection");
        lastBusy = false;
        return Statement(this, stmt);
    }
    const int code = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    recordResult(code);
    if (code != SQLITE_OK) {
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    return Statement(this, stmt);
}

void SqliteDatabase::recordResult(int code)
{
    const int primary = code & 0xff;
    if (primary == SQLITE_OK || primary == SQLITE_ROW || primary == SQLITE_DONE) {
        lastMessage.clear();
        lastBusy = false;
        return;
    }
    // Read now: the message belongs to this call and a later call may overwrite it.
    lastMessage = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(code));
    lastBusy = primary == SQLITE_BUSY;
}

SqliteDatabase::Statement::Statement(Statement &&other) noexcept
    : owner(other.owner), stmt(std::exchange(other.stmt, nullptr))
{
}

SqliteDatabase::Statement &SqliteDatabase::Statement::operator=(Statement &&other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(stmt);
        owner = other.owner;
        stmt = std::exchange(other.stmt, nullptr);
    }
    return *this;
}

SqliteDatabase::Statement::~Statement()
{
    sqlite3_finalize(stmt);
}

bool SqliteDatabase::Statement::bindText(int index, const QString &text)
{
    if (!stmt)
        return false;
    const QByteArray utf8 = text.toUtf8();
    const int code =
        sqlite3_bind_text64(stmt, index + 1, utf8.constData(), sqlite3_uint64(utf8.size()),
                            SQLITE_TRANSIENT, SQLITE_UTF8);
    owner->recordResult(code);
    return code == SQLITE_OK;
}

SqliteDatabase::Statement::Step SqliteDatabase::Statement::step()
{
    if (!stmt)
        return Step::Error;
    const int code = sqlite3_step(stmt);
    owner->recordResult(code);
    if (code == SQLITE_ROW)
        return Step::Row;
    if (code == SQLITE_DONE)
        return Step::Done;
    return Step::Error;
}

std::optional<QString> SqliteDatabase::Statement::columnText(std::string_view name) const
{
    if (!stmt)
        return std::nullopt;
    const int count = sqlite3_column_count(stmt);
    for (int column = 0; column < count; ++column) {
        const char *columnName = sqlite3_column_name(stmt, column);
        if (!columnName || !sameIdentifier(columnName, name))
            continue;
        // Text first, then its length: that order is what keeps the length valid.
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
        const int bytes = sqlite3_column_bytes(stmt, column);
        return text ? QString::fromUtf8(text, bytes) : QString();
    }
    return std::nullopt;
}
