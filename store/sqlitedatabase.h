// A small RAII layer over the SQLite C API: one connection, its prepared statements, its errors.
#pragma once

#include <QString>

#include <optional>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

class SqliteDatabase {
public:
    class Statement;

    enum class OpenMode {
        ReadOnly,       // the file must exist already; nothing is ever written to it
        ReadWrite,      // the file must exist already; it is never created
        CreateReadWrite // a missing file is created
    };

    SqliteDatabase() = default;
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    // Replaces any connection held before. SQLite opens lazily, so success means only that the
    // path could be opened, not that it holds a database.
    bool open(const QString &path, OpenMode mode);
    void close();
    bool isOpen() const { return db != nullptr; }

    // How long a statement waits for another connection's lock before it fails as busy.
    void setBusyTimeout(int milliseconds);

    // SQL text is UTF-8, as the schema's statements are written (store/preferencesschema.h).

    // Runs SQL text without parameters, discarding any rows.
    bool exec(const char *sql);

    // Check isValid() on the result: a failed prepare leaves its message in errorMessage().
    Statement prepare(const char *sql);

    // Whether the database has a table of this name (SQL names ignore letter case). Reading the
    // schema fails on a file that is no database, or that another connection holds locked:
    // Failed, with the reason in errorMessage() and errorWasBusy().
    enum class Table { Present, Absent, Failed };
    Table findTable(const char *name);

    // Describe the most recent call on this connection that failed, or a success after it.
    QString errorMessage() const { return lastMessage; }
    bool errorWasBusy() const { return lastBusy; }

private:
    void recordResult(int code);

    sqlite3 *db = nullptr;
    QString lastMessage;
    bool lastBusy = false;
};

// A prepared statement; finalized when it goes out of scope. Its connection must outlive it.
class SqliteDatabase::Statement {
public:
    enum class Step { Row, Done, Error };

    Statement(Statement &&other) noexcept;
    Statement &operator=(Statement &&other) noexcept;
    ~Statement();

    bool isValid() const { return stmt != nullptr; }

    // Parameters count from 0, in the order their "?" appear in the SQL text.
    bool bindText(int index, const QString &text);

    Step step();

    // The named column (letter case ignored) of the row the last step() reached; a NULL reads
    // as empty text. Empty when the statement has no such column.
    std::optional<QString> columnText(std::string_view name) const;

private:
    friend class SqliteDatabase;
    Statement(SqliteDatabase *owner, sqlite3_stmt *stmt) : owner(owner), stmt(stmt) {}

    SqliteDatabase *owner;
    sqlite3_stmt *stmt;
};
