// The build label: the locale's short date and time, cut at its first two commas.
#include "app/buildstamp.h"

#include "buildstamp_epoch.h"

#include <QLocale>
#include <QStringList>

QDateTime buildTimestamp() { return QDateTime::fromSecsSinceEpoch(QUILLET_BUILD_EPOCH); }

QString compilerSuffix()
{
#if defined(__clang__)
    return QStringLiteral(" using Clang %1.%2.%3")
        .arg(__clang_major__)
        .arg(__clang_minor__)
        .arg(__clang_patchlevel__);
#elif defined(__GNUC__)
    return QStringLiteral(" using GCC %1.%2.%3")
        .arg(__GNUC__)
        .arg(__GNUC_MINOR__)
        .arg(__GNUC_PATCHLEVEL__);
#else
    return QStringLiteral(" using an unknown compiler");
#endif
}

QString buildLabel(const QDateTime &builtAt, const QLocale &locale)
{
    // Qt's short date-and-time form holds no comma in many locales, so date and time are
    // joined here as the locale would write them with one.
    const QString rendered = locale.toString(builtAt.date(), QLocale::ShortFormat) +
                             QStringLiteral(", ") +
                             locale.toString(builtAt.time(), QLocale::ShortFormat);
    return QStringLiteral("Built ") + firstTwoPieces(rendered) + compilerSuffix();
}

QString firstTwoPieces(const QString &rendered)
{
    const QStringList pieces = rendered.split(QLatin1Char(','));
    return pieces.value(0).trimmed() + QStringLiteral(", ") + pieces.value(1).trimmed();
}
