// The preferences store: typed values as text in tblPreferences, one row per upper-cased key.
#include "classpreferences.h"

#include "datafolder.h"
#include "messagesink.h"
#include "sqlitedatabase.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFileInfo>

#include <charconv>
#include <cmath>
#include <concepts>
#include <limits>

namespace {

// Long enough for another running copy of the program to finish a write, short enough that a
// lock nobody releases turns into a message instead of a hang.
constexpr int kBusyTimeoutMs = 1000;

const QString kCreateTable = QStringLiteral(
    "CREATE TABLE tblPreferences(id integer PRIMARY KEY AUTOINCREMENT,key varchar,value varchar);");
const QString kSelect = QStringLiteral("SELECT * FROM tblPreferences WHERE key=?");
const QString kUpdate = QStringLiteral("UPDATE tblPreferences SET value=? WHERE key=?");
const QString kInsert = QStringLiteral("INSERT INTO tblPreferences (key,value) VALUES (?,?)");
const QString kDelete = QStringLiteral("DELETE FROM tblPreferences WHERE key=?");
// Reading the schema is the cheapest statement that fails on a file that is no database.
const QString kProbe = QStringLiteral("SELECT count(*) FROM sqlite_master");

const QString kTrueText = QStringLiteral("True");
const QString kFalseText = QStringLiteral("False");

constexpr int kBase64LineLength = 76;

// Shortest text that reads back to the same value, never in the user's locale. Integral values
// are plain digits (1000000, not 1e+06); every NaN is "nan" because "-nan" would not read back.
template <std::floating_point Number> QString floatingText(Number value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    char buffer[400]; // the longest is the fixed form of the largest double: 309 digits and a sign
    const bool integral = std::isfinite(value) && value == std::trunc(value);
    const auto result =
        integral ? std::to_chars(buffer, std::end(buffer), value, std::chars_format::fixed)
                 : std::to_chars(buffer, std::end(buffer), value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

// QString::toDouble always reads the C locale and ignores surrounding blanks. It gives ±inf for
// a number too large and 0 for anything that is no number, which is what these getters return.
double doubleFromText(const QString &text)
{
    return text.toDouble();
}

// A double outside float's range cannot simply be cast (undefined behaviour), so round the way
// IEEE arithmetic does: beyond the midpoint between the largest float and 2^128 lies infinity.
float singleFromDouble(double value)
{
    if (std::isnan(value))
        return std::numeric_limits<float>::quiet_NaN();
    constexpr double largest = std::numeric_limits<float>::max();
    constexpr double overflowMidpoint = 0x1.ffffffp127;
    const float sign = std::signbit(value) ? -1.0f : 1.0f;
    const double magnitude = std::fabs(value);
    if (magnitude >= overflowMidpoint)
        return sign * std::numeric_limits<float>::infinity();
    if (magnitude > largest)
        return sign * std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

// Truncates toward zero. A cast of NaN or of a value outside qint64 is undefined behaviour, so
// NaN reads as 0 and anything beyond the range, infinities included, saturates at its end.
qint64 integerFromDouble(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double twoTo63 = 9223372036854775808.0;
    if (value >= twoTo63)
        return std::numeric_limits<qint64>::max();
    if (value < -twoTo63)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);
}

// Whole numbers are read exactly; going through double first would round those beyond 2^53.
qint64 integerFromText(const QString &text)
{
    bool exact = false;
    const qint64 value = text.toLongLong(&exact, 10);
    return exact ? value : integerFromDouble(doubleFromText(text));
}

// Readers take the text as a double first and round that to float. For one float pair,
// ±7.038531e-26, the shortest float text then lands on the neighbouring float; the text of the
// value as a double reads back exactly.
QString singleText(float value)
{
    const QString text = floatingText(value);
    if (std::isnan(value) || singleFromDouble(doubleFromText(text)) == value)
        return text;
    return floatingText(double(value));
}

// An invalid colour is stored as empty text, so it too reads back as what was written.
QString colorText(const QColor &color)
{
    return color.isValid() ? color.name(QColor::HexArgb) : QString();
}

// Accepts every form QColor knows (#AARRGGBB, #RRGGBB, SVG names); anything else is invalid.
QColor colorFromText(const QString &text)
{
    return QColor::fromString(text);
}

// PNG in Base64, broken into MIME-style lines (76 characters, CR LF between them).
QString pictureText(const QImage &picture)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        return QString();
    const QByteArray base64 = png.toBase64();
    QByteArray lines;
    lines.reserve(base64.size() + base64.size() / kBase64LineLength * 2);
    for (qsizetype start = 0; start < base64.size(); start += kBase64LineLength) {
        if (start > 0)
            lines += "\r\n";
        lines += base64.mid(start, kBase64LineLength);
    }
    return QString::fromLatin1(lines);
}

// Any line breaks or blanks are skipped; text that is no Base64 PNG gives the null image.
QImage pictureFromText(const QString &text)
{
    QByteArray base64 = text.toLatin1();
    base64.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
    if (base64.isEmpty())
        return QImage();
    const auto png =
        QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!png)
        return QImage();
    return QImage::fromData(*png, "PNG");
}

} // namespace

classPreferences::classPreferences(const QString &folderName, const QString &fileName)
    : prefDB(std::make_unique<SqliteDatabase>())
{
    const QDir dataFolder(userDataFolder());
    // A failure here is not reported: it shows as the failure to create the file.
    dataFolder.mkpath(folderName);
    path =
        QDir(dataFolder.filePath(folderName)).filePath(fileName + QStringLiteral(".preferences"));

    // Anything at the path, even a directory, counts as existing: it is never replaced.
    if (!QFileInfo::exists(path) && !createPrefsFile()) {
        MessageSink::show(QStringLiteral("Error creating preferences file"));
        return;
    }
    if (!connectPrefsFile())
        MessageSink::show(QStringLiteral("Error connecting to preferences file"));
}

classPreferences::~classPreferences() = default;

bool classPreferences::createPrefsFile()
{
    if (!prefDB->open(path, SqliteDatabase::OpenMode::CreateReadWrite))
        return false;
    prefDB->setBusyTimeout(kBusyTimeoutMs);
    // Should another copy of the program have created the table a moment earlier, this fails
    // harmlessly: the file is usable either way.
    prefDB->exec(kCreateTable);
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
        prefDB->setBusyTimeout(kBusyTimeoutMs);
    }
    {
        auto probe = prefDB->prepare(kProbe);
        if (probe.isValid() && probe.step() == SqliteDatabase::Statement::Step::Row)
            return true;
    }
    // Only a database can be locked by another connection: keep it, lookups report the lock.
    if (prefDB->errorWasBusy())
        return true;
    prefDB->close();
    return false;
}

classPreferences::Lookup classPreferences::lookUp(const QString &upperKey, QString *value)
{
    using Step = SqliteDatabase::Statement::Step;
    Step step = Step::Error;
    {
        auto query = prefDB->prepare(kSelect);
        if (query.isValid() && query.bindText(0, upperKey))
            step = query.step();
        if (step == Step::Row && value)
            *value = query.columnText("value").value_or(QString());
    }
    // The statement is finalized before the message waits for the user, so it holds no lock.
    if (step == Step::Error) {
        MessageSink::show(prefDB->errorMessage());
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
    const Lookup lookup = lookUp(key.toUpper(), &value);
    if (lookup == Lookup::Found)
        return value;
    if (lookup == Lookup::NotFound && !defaultValue)
        throw KeyNotFoundException();
    return defaultValue.value_or(QString());
}

// After a failed lookup nothing is written: an insert could add a second row for the key.
// PreferencesChanged follows every attempt made with a connection, failed ones included.
void classPreferences::setValue(const QString &key, const QString &value)
{
    if (!prefDB->isOpen())
        return;
    const QString upperKey = key.toUpper();
    const Lookup lookup = lookUp(upperKey);
    if (lookup == Lookup::Found) {
        auto update = prefDB->prepare(kUpdate);
        if (update.isValid() && update.bindText(0, value) && update.bindText(1, upperKey))
            update.step();
    } else if (lookup == Lookup::NotFound) {
        bool inserted = false;
        {
            auto insert = prefDB->prepare(kInsert);
            inserted = insert.isValid() && insert.bindText(0, upperKey) &&
                       insert.bindText(1, value) &&
                       insert.step() == SqliteDatabase::Statement::Step::Done;
        }
        if (!inserted)
            MessageSink::show(prefDB->errorMessage());
    }
    emit PreferencesChanged();
}

bool classPreferences::hasKey(const QString &key)
{
    return prefDB->isOpen() && lookUp(key.toUpper()) == Lookup::Found;
}

// After a failed lookup nothing is deleted and nothing thrown: the key may well exist.
void classPreferences::deleteValue(const QString &key)
{
    if (!prefDB->isOpen())
        return;
    const QString upperKey = key.toUpper();
    const Lookup lookup = lookUp(upperKey);
    if (lookup == Lookup::NotFound)
        throw KeyNotFoundException();
    if (lookup == Lookup::Found) {
        auto remove = prefDB->prepare(kDelete);
        if (remove.isValid() && remove.bindText(0, upperKey))
            remove.step();
    }
}

bool classPreferences::getBooleanValue(const QString &key, bool defaultValue)
{
    const QString text = getValue(key, defaultValue ? kTrueText : kFalseText);
    return text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
}

QColor classPreferences::getColorValue(const QVariant &key, const QColor &defaultValue)
{
    return colorFromText(getValue(key.toString(), colorText(defaultValue)));
}

double classPreferences::getDoubleValue(const QString &key, double defaultValue)
{
    return doubleFromText(getValue(key, floatingText(defaultValue)));
}

qint64 classPreferences::getIntegerValue(const QString &key, qint64 defaultValue)
{
    return integerFromText(getValue(key, QString::number(defaultValue)));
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
    return singleFromDouble(doubleFromText(getValue(key, singleText(defaultValue))));
}

QString classPreferences::getStringValue(const QString &key, const QString &defaultValue)
{
    return getValue(key, defaultValue);
}

void classPreferences::setBooleanValue(const QString &key, bool value)
{
    setValue(key, value ? kTrueText : kFalseText);
}

void classPreferences::setColorValue(const QString &key, const QColor &value)
{
    setValue(key, colorText(value));
}

void classPreferences::setDoubleValue(const QString &key, double value)
{
    setValue(key, floatingText(value));
}

void classPreferences::setIntegerValue(const QString &key, qint64 value)
{
    setValue(key, QString::number(value));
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
