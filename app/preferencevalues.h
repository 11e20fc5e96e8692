// How each typed preference is written as text and read back; shared by the store and its fuzzer.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

// Each reader accepts any text, a hand-edited file included, and gives a defined value for it;
// what a writer produces reads back as the value written.
namespace preferencevalues {

QString booleanText(bool value);
// Only "True" in any letter case is true.
bool booleanFromText(const QString &text);

QString integerText(qint64 value);
qint64 integerFromText(const QString &text);

QString doubleText(double value);
double doubleFromText(const QString &text);

QString singleText(float value);
float singleFromText(const QString &text);

QString colorText(const QColor &color);
QColor colorFromText(const QString &text);

QString pictureText(const QImage &picture);
QImage pictureFromText(const QString &text);

} // namespace preferencevalues
