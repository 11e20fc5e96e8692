// The About window's build label: locale rendering, comma rule and compiler suffix.
#include "app/app.h"
#include "app/buildstamp.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

TEST(BuildLabel, WritesTheLocaleShortDateAndTime)
{
    // The day and month differ and the hour is past noon, so the locales' different orders and
    // clocks show in the text.
    const QDateTime builtAt(QDate(2024, 3, 5), QTime(14, 7));
    const struct {
        const char *locale;
        const char *expected;
    } cases[] = {
        {"en_US", "Built 3/5/24, 2:07 PM"},
        {"de_DE", "Built 05.03.24, 14:07"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        // The label is the locale's short date and time after "Built ", followed by the compiler
        // suffix.
        EXPECT_EQ(buildLabel(builtAt, QLocale(c.locale)), c.expected + compilerSuffix());
    }
}

TEST(BuildLabel, KeepsTheFirstTwoCommaPiecesTrimmed)
{
    const struct {
        const char *rendered;
        const char *expected;
    } cases[] = {
        {"3/5/25, 9:07 AM", "3/5/25, 9:07 AM"},
        {"Tue, 5 Mar 2024, 14:07", "Tue, 5 Mar 2024"},
        {"  05.03.24 ,   14:07  ", "05.03.24, 14:07"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rendered);
        // The text is cut at commas and the first two pieces are trimmed and joined with ", ". A
        // single comma keeps everything, while a third piece, as in the second case, is dropped.
        EXPECT_EQ(firstTwoPieces(c.rendered), c.expected);
    }
}

TEST(BuildLabel, SuffixNamesTheCompilerAndItsVersion)
{
#if defined(__GNUC__) && !defined(__clang__)
    const QString suffix = compilerSuffix();
    const QRegularExpressionMatch match =
        QRegularExpression(R"(^ using GCC (\d+)\.\d+\.\d+$)").match(suffix);
    ASSERT_TRUE(match.hasMatch()) << suffix.toStdString();
    EXPECT_EQ(match.captured(1).toInt(), __GNUC__);
#else
    GTEST_SKIP() << "the suffix's wording is checked for g++ builds";
#endif
}

TEST(BuildLabel, AppLabelsTheBuildTimeInTheCurrentLocale)
{
    const QDateTime builtAt = buildTimestamp();
    ASSERT_TRUE(builtAt.isValid());
    EXPECT_GE(builtAt.date(), QDate(2024, 1, 1));
    EXPECT_LE(builtAt, QDateTime::currentDateTime()) << "stamped in the future: wrong unit?";

    const QLocale previous;
    // The default locale is put back before any check runs, so a failing check cannot leave de_DE
    // set for later tests.
    QLocale::setDefault(QLocale("de_DE"));
    const QString label = App::instance()->getBuiltStr();
    QLocale::setDefault(previous);
    EXPECT_EQ(label, buildLabel(builtAt, QLocale("de_DE")));
}

} // namespace
