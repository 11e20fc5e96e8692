// STUB: in-memory stand-in until the SQLite store lands.
#include "classpreferences.h"
#include "sqlitedatabase.h"
#include <QHash>
namespace { QHash<QString, QString> &mem() { static QHash<QString, QString> m; return m; } }
classPreferences::classPreferences(const QString &, const QString &) {}
classPreferences::~classPreferences() = default;
bool classPreferences::createPrefsFile() { return true; }
QString classPreferences::getValue(const QString &key, const std::optional<QString> &d)
{
    auto it = mem().find(key.toUpper());
    if (it != mem().end()) return *it;
    if (!d) throw KeyNotFoundException();
    return *d;
}
void classPreferences::setValue(const QString &key, const QString &value) { mem()[key.toUpper()] = value; emit PreferencesChanged(); }
bool classPreferences::getBooleanValue(const QString &k, bool d) { return getValue(k, d ? "True" : "False").toUpper() == "TRUE"; }
QColor classPreferences::getColorValue(const QVariant &, const QColor &d) { return d; }
double classPreferences::getDoubleValue(const QString &k, double d) { return getValue(k, QString::number(d)).toDouble(); }
qint64 classPreferences::getIntegerValue(const QString &k, qint64 d) { return qint64(getValue(k, QString::number(d)).toDouble()); }
QImage classPreferences::getPictureValue(const QString &, const std::optional<QImage> &d) { return d.value_or(QImage()); }
float classPreferences::getSingleValue(const QString &k, float d) { return float(getValue(k, QString::number(d)).toDouble()); }
QString classPreferences::getStringValue(const QString &k, const QString &d) { return getValue(k, d); }
bool classPreferences::hasKey(const QString &k) { return mem().contains(k.toUpper()); }
void classPreferences::deleteValue(const QString &k) { mem().remove(k.toUpper()); }
void classPreferences::setBooleanValue(const QString &k, bool v) { setValue(k, v ? "True" : "False"); }
void classPreferences::setColorValue(const QString &, const QColor &) {}
void classPreferences::setDoubleValue(const QString &k, double v) { setValue(k, QString::number(v)); }
void classPreferences::setIntegerValue(const QString &k, qint64 v) { setValue(k, QString::number(v)); }
void classPreferences::setPictureValue(const QString &, const QImage &) {}
void classPreferences::setSingleValue(const QString &k, float v) { setValue(k, QString::number(v)); }
void classPreferences::setStringValue(const QString &k, const QString &v) { setValue(k, v); }
