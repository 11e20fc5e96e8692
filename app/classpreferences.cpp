// The preferences store: typed values as text in tblPreferences, one row per upper-cased key.
#include "app/classpreferences.h"

#include "app/messagesink.h"
#include "app/preferencevalues.h"
#include "store/preferenceslocation.h"
#include "store/preferencesschema.h"
#include "store/sqlitedatabase.h"

#include <QDir>
#include <QFileInfo>

using namespace preferencevalues;

namespace schema = preferencesschema;

namespace {

// The file's form of a key: the same upper-casing quillet-mask's reader uses.
QString storedKeyOf(const QString &key)
{
    return QString::fromStdString(schema::storedKey(key.toStdString()));
}

} // namespace

classPreferences::classPreferences(const QString &folderName, const QString &fileName)
    : path(preferencesFilePath(folderName, fileName)), prefDB(std::make_unique<SqliteDatabase>())
{
    // A failure to make the folder is not reported here: it shows as the failure to create the
    // file. Without any home folder there is nowhere to make it.
    if (!path.isEmpty())
        QDir().mkpath(QFileInfo(path).path());

    // Anything at the path, even a directory, counts as existing: it is never replaced.
    if (path.isEmpty() || (!QFileInfo::exists(path) && !createPrefsFile())) {
        report(QStringLiteral("Error creating preferences file"));
        return;
    }
    if (!connectPrefsFile())
        report(QStringLiteral("Error connecting to preferences file"));
}

classPreferences::~classPreferences() = default;

bool classPreferences::createPrefsFile()
{
    if (!prefDB->open(path, SqliteDatabase::OpenMode::CreateReadWrite))
        return false;
    prefDB->setBusyTimeout(kPreferencesBusyTimeoutMs);
    // Should another copy of the program have created the table a moment earlier, this fails
    // harmlessly: the file is usable either way.
    prefDB->exec(schema::kCreateTable);
    return true;
}

// The connection stays open for the store's life. Opening never creates a file, so a file that
// vanishes between the existence test and here cannot come back empty; the probe makes a file
// that is no database fail now rather than at every lookup. A store without a connection stays
// without one.
bool classPreferences::connectPrefsFile()
{
    if (!prefDB->isOpen()) {
        if (!prefDB->open(path, SqliteDatabase::OpenMode::ReadWrite))
            return false;
        prefDB->setBusyTimeout(kPreferencesBusyTimeoutMs);
    }
    // Reading the schema fails on a file that is no database, and tells whether the table is
    // there.
    const SqliteDatabase::Table table = prefDB->findTable(schema::kTable);
    if (table != SqliteDatabase::Table::Failed) {
        // A database without the table, above all the empty file that a full disk or a kill
        // right after creating it leaves behind, would otherwise fail every lookup for good.
        // Adding the table loses nothing; should it fail (a read-only file), lookups say why.
        if (table == SqliteDatabase::Table::Absent)
            prefDB->exec(schema::kCreateTable);
        return true;
    }
    // Only a database can be locked by another connection: keep it, lookups report the lock.
    if (prefDB->errorWasBusy())
        return true;
    prefDB->close();
    return false;
}

// One problem tends to fail every operation after it; the user hears of each one once.
void classPreferences::report(const QString &message)
{
    if (shownMessages.contains(message))
        return;
    shownMessages.insert(message);
    MessageSink::show(message);
}

classPreferences::Lookup classPreferences::lookUp(const QString &upperKey, QString *value)
{
    using Step = SqliteDatabase::Statement::Step;
    Step step = Step::Error;
    {
        auto query = prefDB->prepare(schema::kSelect);
        if (query.isValid() && query.bindText(0, upperKey))
            step = query.step();
        if (step == Step::Row && value)
            *value = query.columnText(schema::kValueColumn).value_or(QString());
    }
    // The statement is finalized before the message waits for the user, so it holds no lock.
    if (step == Step::Error) {
        report(prefDB->errorMessage());
        return Lookup::Failed;
    }
    return step == Step::Row ? Lookup::Found : Lookup::NotFound;
}

// After a failed lookup the key may or may not exist, so it is not reported missing: the default
// is returned when there is one, else the empty text.
QString classPreferences::getValue(const QString &key, const std::optional<QString> &defaultValue)
{
    if (!prefDB->isOpen())
        return QString();
    QString value;
    const Lookup lookup = lookUp(storedKeyOf(key), &value);
    if (lookup == Lookup::Found)
        return value;
    if (lookup == Lookup::NotFound && !defaultValue)
        throw KeyNotFoundException();
    return defaultValue.value_or(QString());
}

// The statement is finalized on return, before any message waits for the user.
bool classPreferences::write(const char *sql, const QString &first, const QString &second)
{
    auto statement = prefDB->prepare(sql);
    return statement.isValid() && statement.bindText(0, first) && statement.bindText(1, second) &&
           statement.step() == SqliteDatabase::Statement::Step::Done;
}

// After a failed lookup nothing is written: an insert could add a second row for the key.
// A refused update is shown like a refused insert: either way the value is lost.
// PreferencesChanged follows every attempt made with a connection, failed ones included.
void classPreferences::setValue(const QString &key, const QString &value)
{
    if (!prefDB->isOpen())
        return;
    const QString upperKey = storedKeyOf(key);
    const Lookup lookup = lookUp(upperKey);
    if (lookup != Lookup::Failed) {
        const bool written = lookup == Lookup::Found ? write(schema::kUpdate, value, upperKey)
                                                     : write(schema::kInsert, upperKey, value);
        if (!written)
            report(prefDB->errorMessage());
    }
    emit PreferencesChanged();
}

bool classPreferences::hasKey(const QString &key)
{
    return prefDB->isOpen() && lookUp(storedKeyOf(key)) == Lookup::Found;
}

// After a failed lookup nothing is deleted and nothing thrown: the key may well exist.
void classPreferences::deleteValue(const QString &key)
{
    if (!prefDB->isOpen())
        return;
    const QString upperKey = storedKeyOf(key);
    const Lookup lookup = lookUp(upperKey);
    if (lookup == Lookup::NotFound)
        throw KeyNotFoundException();
    if (lookup == Lookup::Found) {
        auto remove = prefDB->prepare(schema::kDelete);
        if (remove.isValid() && remove.bindText(0, upperKey))
            remove.step();
    }
}

bool classPreferences::getBooleanValue(const QString &key, bool defaultValue)
{
    return booleanFromText(getValue(key, booleanText(defaultValue)));
}

QColor classPreferences::getColorValue(const QVariant &key, const QColor &defaultValue)
{
    return colorFromText(getValue(key.toString(), colorText(defaultValue)));
}

double classPreferences::getDoubleValue(const QString &key, double defaultValue)
{
    return doubleFromText(getValue(key, doubleText(defaultValue)));
}

qint64 classPreferences::getIntegerValue(const QString &key, qint64 defaultValue)
{
    return integerFromText(getValue(key, integerText(defaultValue)));
}

QImage classPreferences::getPictureValue(const QString &key,
                                         const std::optional<QImage> &defaultValue)
{
    std::optional<QString> defaultText;
    if (defaultValue)
        defaultText = pictureText(*defaultValue);
    return pictureFromText(getValue(key, defaultText));
}

float classPreferences::getSingleValue(const QString &key, float defaultValue)
{
    return singleFromText(getValue(key, singleText(defaultValue)));
}

QString classPreferences::getStringValue(const QString &key, const QString &defaultValue)
{
    return getValue(key, defaultValue);
}

void classPreferences::setBooleanValue(const QString &key, bool value)
{
    setValue(key, booleanText(value));
}

void classPreferences::setColorValue(const QString &key, const QColor &value)
{
    setValue(key, colorText(value));
}

void classPreferences::setDoubleValue(const QString &key, double value)
{
    setValue(key, doubleText(value));
}

void classPreferences::setIntegerValue(const QString &key, qint64 value)
{
    setValue(key, integerText(value));
}

void classPreferences::setPictureValue(const QString &key, const QImage &value)
{
    setValue(key, pictureText(value));
}

void classPreferences::setSingleValue(const QString &key, float value)
{
    setValue(key, singleText(value));
}

void classPreferences::setStringValue(const QString &key, const QString &value)
{
    setValue(key, value);
}

void classPreferences::storeTogether(const std::function<void()> &writes)
{
    // IMMEDIATE takes the write lock now, waiting for another writer as a single write would,
    // so no write inside can fail for a lock taken later.
    if (!prefDB->isOpen() || !prefDB->exec("BEGIN IMMEDIATE")) {
        writes();
        return;
    }
    writes();
    if (!prefDB->exec("COMMIT")) {
        report(prefDB->errorMessage());
        prefDB->exec("ROLLBACK");
    }
}
