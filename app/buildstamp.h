// When this program was built, and the About window's label made from it.
#pragma once

#include <QDateTime>
#include <QString>

class QLocale;

// The build time fixed into the program (SOURCE_DATE_EPOCH when the build sets it).
QDateTime buildTimestamp();

// " using GCC 12.2.0" or the like: the compiler that built the program.
QString compilerSuffix();

// The first two comma-separated pieces of `rendered`, each trimmed, joined by ", ".
// Any further pieces are dropped.
QString firstTwoPieces(const QString &rendered);

// "Built " + the first two comma-separated pieces of the date and time in the locale's
// short forms, joined by ", ", + compilerSuffix().
QString buildLabel(const QDateTime &builtAt, const QLocale &locale);
