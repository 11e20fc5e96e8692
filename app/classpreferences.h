// The preferences store: typed values kept as text in a small SQLite file, one row per key.
#pragma once

#include <QColor>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class SqliteDatabase;

// Thrown by getValue (no default given) and deleteValue when the key has no row.
class KeyNotFoundException : public std::runtime_error {
public:
    KeyNotFoundException() : std::runtime_error("key not found") {}
};

// Keys match without regard to letter case: every key is upper-cased before it reaches SQL,
// always as a bound parameter. Trouble with the file is shown through MessageSink, each distinct
// message once in the store's life; the store then carries on (without a connection, reads give
// empty text and writes do nothing).
class classPreferences : public QObject {
    Q_OBJECT
public:
    // The file is <user data folder>/<folderName>/<fileName>.preferences.
    classPreferences(const QString &folderName, const QString &fileName);
    ~classPreferences() override;

    QString filePath() const { return path; }

    bool getBooleanValue(const QString &key, bool defaultValue);
    QColor getColorValue(const QVariant &key, const QColor &defaultValue);
    double getDoubleValue(const QString &key, double defaultValue);
    qint64 getIntegerValue(const QString &key, qint64 defaultValue);
    QImage getPictureValue(const QString &key, const std::optional<QImage> &defaultValue = {});
    float getSingleValue(const QString &key, float defaultValue);
    QString getStringValue(const QString &key, const QString &defaultValue);
    bool hasKey(const QString &key);
    void deleteValue(const QString &key);

    void setBooleanValue(const QString &key, bool value);
    void setColorValue(const QString &key, const QColor &value);
    void setDoubleValue(const QString &key, double value);
    void setIntegerValue(const QString &key, qint64 value);
    void setPictureValue(const QString &key, const QImage &value);
    void setSingleValue(const QString &key, float value);
    void setStringValue(const QString &key, const QString &value);

    // Runs `writes` (calls of the setters) as one transaction, so that a program killed or a
    // machine stopped before it ends leaves the file with all of them or none. Each write that
    // fails is reported as ever, and so is a commit that fails (the writes are then lost). When
    // the transaction cannot begin, the writes run one by one as they would alone.
    void storeTogether(const std::function<void()> &writes);

signals:
    void PreferencesChanged();

private:
    enum class Lookup { Found, NotFound, Failed };

    bool createPrefsFile();
    bool connectPrefsFile();
    // Failed means the query reported an error, which has been shown; nothing is known of the key.
    Lookup lookUp(const QString &upperKey, QString *value = nullptr);
    QString getValue(const QString &key, const std::optional<QString> &defaultValue);
    void setValue(const QString &key, const QString &value);
    // Runs an UPDATE or INSERT with its two parameters; false when SQLite refused it.
    bool write(const char *sql, const QString &first, const QString &second);
    void report(const QString &message);

    QString path;
    std::unique_ptr<SqliteDatabase> prefDB;
    QSet<QString> shownMessages;
};
