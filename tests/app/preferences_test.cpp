// The preferences store against real SQLite files in a private data folder.
#include "app/classpreferences.h"
#include "tests/support/preferencesfile.h"
#include "tests/support/testsupport.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <thread>

using preferencesfile::Row;

namespace {

// The exact text that tableSql() gives back for the table the store makes on its own. Two tests
// compare against it, so a change to the store's column names, types or even its spacing fails
// both the first-start test and the test that adds the table to an existing database.
const QString kCreatedTableSql = QStringLiteral(
    "CREATE TABLE tblPreferences(id integer PRIMARY KEY AUTOINCREMENT,key varchar,value varchar)");

// Compares numbers read back from the store so that NaN matches NaN and zero keeps its sign. Plain
// EXPECT_EQ would fail for NaN, since NaN != NaN, and would let -0.0 pass for 0.0, since the two
// compare equal.
template <typename Number> void expectSameNumber(Number actual, Number expected)
{
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << actual;
    } else {
        EXPECT_EQ(actual, expected);
        // Only zero needs the sign check, because for any other value equality already implies the
        // same sign.
        if (expected == 0) {
            EXPECT_EQ(std::signbit(actual), std::signbit(expected)) << "the sign of zero";
        }
    }
}

// PNG keeps pixels, not the in-memory format, so pictures are compared in one format.
QImage argb(const QImage &image)
{
    // Converting both sides lets an RGB32 original match its decoded copy pixel by pixel: opaque
    // pixels get alpha 255 in either case.
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage opaquePicture()
{
    // A 3x2 picture without alpha in which every pixel differs; for example, (2,1) is qRgb(80,
    // 100, 10). A swapped row or column would therefore fail the comparison.
    QImage image(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(40 * x, 100 * y, 7 + x + y));
    return image;
}

QImage translucentPicture()
{
    // Four pixels at full, half, almost no and no opacity, so an encoding that dropped or rounded
    // alpha would not round-trip.
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(255, 0, 0, 255));
    image.setPixel(1, 0, qRgba(0, 255, 0, 128));
    // Alpha 1 is the smallest visible step above fully transparent.
    image.setPixel(0, 1, qRgba(0, 0, 255, 1));
    image.setPixel(1, 1, qRgba(0, 0, 0, 0));
    return image;
}

// Big enough that its Base64 text runs over many lines.
QImage largePicture()
{
    // 64x48 pixels with every channel kept inside 0..255: x*4 is at most 252, y*5 at most 235,
    // (x*y) wraps through % 256, and 255-x runs from 255 down to 192.
    QImage image(64, 48, QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgba(x * 4, y * 5, (x * y) % 256, 255 - x));
    return image;
}

// Each test gets its own home and recorder as members, so every store a test opens works on that
// test's file. recorder.messages collects the messages shown while the test runs.
class PreferencesTest : public ::testing::Test {
protected:
    // Each call makes a new store, so opening twice in one test stands for two runs of the program
    // on the same file. The first test checks that the file it uses is filePath().
    static std::unique_ptr<classPreferences> openStore()
    {
        return std::make_unique<classPreferences>(QStringLiteral("Tovarin"),
                                                  QStringLiteral("Quillet"));
    }

    QString filePath() const { return home.preferencesFile(); }
    QString folderPath() const { return QFileInfo(home.preferencesFile()).path(); }

    // A file as an earlier run of the program would have left it.
    bool createFile(const std::vector<std::pair<QString, QString>> &content)
    {
        // The folder must exist before the file can be written into it; && skips writing the file
        // when the folder cannot be made.
        return QDir().mkpath(folderPath()) && preferencesfile::createFile(filePath(), content);
    }

    // Rows are read from the file over a separate connection, never through the store. Tests can
    // thus see what was really written, including keys the store cannot reach.
    std::vector<Row> rows() const { return preferencesfile::rows(filePath()); }

    // The stored text of the one row the store holds.
    QString onlyValue() const
    {
        const auto all = rows();
        // When a setter added rows instead of updating one, this gives a readable "<2 rows>"
        // rather than a wrong value.
        return all.size() == 1 ? all.front().value : QStringLiteral("<%1 rows>").arg(all.size());
    }

    // Declared here and defined further down, so both overlap tests share it and can use home and
    // recorder.
    void expectShortOverlapWaitedOut(classPreferences &store);

    testsupport::TempDataHome home;
    testsupport::MessageRecorder recorder;
};

TEST_F(PreferencesTest, FirstStartCreatesFolderAndEmptyTableAndReadsDefaults)
{
    // The folder must not exist yet, so the store is the one that creates it.
    ASSERT_FALSE(QFileInfo::exists(folderPath()));
    auto store = openStore();

    EXPECT_EQ(store->filePath(), filePath());
    EXPECT_TRUE(QFileInfo(filePath()).isFile());
    preferencesfile::Connection file(filePath());
    // The table was created with the store's own statement.
    EXPECT_EQ(file.tableSql(), kCreatedTableSql);

    EXPECT_EQ(store->getSingleValue("bmFormat", -1), -1.0f);
    EXPECT_EQ(store->getStringValue("d1Bitmask", "0"), "0");
    EXPECT_EQ(store->getStringValue("d2Bitmask", ""), "");
    // With a missing key each getter returns its default as given; the two calls show the boolean
    // default is passed through, not fixed.
    EXPECT_TRUE(store->getBooleanValue("missing", true));
    EXPECT_FALSE(store->getBooleanValue("missing", false));
    EXPECT_EQ(store->getIntegerValue("missing", -42), -42);
    EXPECT_EQ(store->getDoubleValue("missing", 0.1), 0.1);
    EXPECT_EQ(store->getColorValue("missing", QColor(1, 2, 3, 4)), QColor(1, 2, 3, 4));
    // An invalid colour as default comes back invalid; it is not replaced by some other colour.
    EXPECT_FALSE(store->getColorValue("missing", QColor()).isValid());
    EXPECT_EQ(argb(store->getPictureValue("missing", translucentPicture())),
              argb(translucentPicture()));
    // Without a default, the picture getter throws KeyNotFoundException for a missing key instead
    // of returning a null picture.
    EXPECT_THROW(store->getPictureValue("missing"), KeyNotFoundException);
    EXPECT_FALSE(store->hasKey("bmFormat"));

    // Reads leave the table empty: no getter writes its default into the file.
    EXPECT_TRUE(file.rows().empty());
    EXPECT_TRUE(recorder.messages.isEmpty());
}

TEST_F(PreferencesTest, TextRoundTrips)
{
    auto store = openStore();
    // The texts cover the empty text, surrounding spaces, both quote kinds, a character outside
    // the BMP (a surrogate pair in QString), a line break and 5000 characters.
    const QString texts[] = {"",
                             "0",
                             "plain",
                             "  padded  ",
                             "it's \"quoted\"",
                             "ünïcødé ✓ 𝄞",
                             "two\nlines",
                             QString(5000, 'x')};
    for (const QString &text : texts) {
        SCOPED_TRACE(text.left(20).toStdString());
        // Every text overwrites the same key, and onlyValue() then confirms the file still holds
        // one row, with the text exactly as given.
        store->setStringValue("text", text);
        EXPECT_EQ(store->getStringValue("text", "default"), text);
        EXPECT_EQ(onlyValue(), text);
    }
}

TEST_F(PreferencesTest, BooleanRoundTrips)
{
    auto store = openStore();
    // Booleans are stored as the words True and False, capitalised.
    const std::pair<bool, QString> cases[] = {{true, "True"}, {false, "False"}};
    for (const auto &[value, text] : cases) {
        SCOPED_TRACE(text.toStdString());
        store->setBooleanValue("flag", value);
        EXPECT_EQ(onlyValue(), text);
        // The default is the opposite value, so a read that fell back to the default would fail.
        EXPECT_EQ(store->getBooleanValue("flag", !value), value);
    }
}

TEST_F(PreferencesTest, IntegerRoundTrips)
{
    auto store = openStore();
    // 2^53 + 1 and the qint64 limits show integers are stored as exact decimal text, down to the
    // last digit.
    const std::pair<qint64, QString> cases[] = {
        {0, "0"},
        {2, "2"},
        {-1, "-1"},
        {9007199254740993, "9007199254740993"}, // 2^53 + 1: no double holds it
        {std::numeric_limits<qint64>::max(), "9223372036854775807"},
        {std::numeric_limits<qint64>::min(), "-9223372036854775808"},
    };
    for (const auto &[value, text] : cases) {
        SCOPED_TRACE(text.toStdString());
        store->setIntegerValue("count", value);
        EXPECT_EQ(onlyValue(), text);
        EXPECT_EQ(store->getIntegerValue("count", 7), value);
    }
}

TEST_F(PreferencesTest, SingleRoundTrips)
{
    using Limits = std::numeric_limits<float>;
    auto store = openStore();
    // Where a text is given it fixes the stored form: whole numbers without a decimal point, "-0",
    // "inf", "nan". Where none is given, only the value read back is checked. 16777216 is 2^24,
    // the edge up to which a float holds every integer.
    const std::pair<float, std::optional<QString>> cases[] = {
        {2.0f, "2"},
        {-1.0f, "-1"},
        {0.0f, "0"},
        {0.5f, "0.5"},
        {0.1f, "0.1"},
        {16777216.0f, "16777216"},
        {16777215.0f, "16777215"},
        {-16777215.0f, "-16777215"},
        {-0.0f, "-0"},
        {1.0f / 3.0f, {}},
        {7.038531e-26f, {}}, // its shortest text, read through double, rounds to a neighbour
        {-7.038531e-26f, {}},
        {Limits::max(), {}},
        {Limits::lowest(), {}},
        {Limits::min(), {}},
        {Limits::denorm_min(), {}},
        {Limits::infinity(), "inf"},
        {-Limits::infinity(), "-inf"},
        {Limits::quiet_NaN(), "nan"},
    };
    for (const auto &[value, text] : cases) {
        SCOPED_TRACE(value);
        store->setSingleValue("single", value);
        if (text) {
            EXPECT_EQ(onlyValue(), *text);
        }
        // 99 matches none of the values, so a read that fell back to the default would fail.
        expectSameNumber(store->getSingleValue("single", 99.0f), value);
    }
}

TEST_F(PreferencesTest, DoubleRoundTrips)
{
    using Limits = std::numeric_limits<double>;
    auto store = openStore();
    // The negative NaN is also stored as "nan", so the sign of a NaN is not kept; expectSameNumber
    // checks only that NaN comes back.
    const std::pair<double, std::optional<QString>> cases[] = {
        {2.0, "2"},
        {-1.0, "-1"},
        {-2.5, "-2.5"},
        {0.1, "0.1"},
        {9007199254740992.0, "9007199254740992"},
        {9007199254740991.0, "9007199254740991"},
        {-9007199254740991.0, "-9007199254740991"},
        {-0.0, "-0"},
        {1e300, {}},
        {1.0 / 3.0, {}},
        {Limits::max(), {}},
        {Limits::lowest(), {}},
        {Limits::min(), {}},
        {Limits::denorm_min(), {}},
        {Limits::infinity(), "inf"},
        {-Limits::infinity(), "-inf"},
        {Limits::quiet_NaN(), "nan"},
        {-Limits::quiet_NaN(), "nan"},
    };
    for (const auto &[value, text] : cases) {
        SCOPED_TRACE(value);
        store->setDoubleValue("double", value);
        if (text) {
            EXPECT_EQ(onlyValue(), *text);
        }
        expectSameNumber(store->getDoubleValue("double", 99.0), value);
    }
    store->setDoubleValue("double", -0.0);
    // A positive default means a read that found no row could not pass this sign check.
    EXPECT_TRUE(std::signbit(store->getDoubleValue("double", 1.0)));
}

TEST_F(PreferencesTest, ColourRoundTrips)
{
    auto store = openStore();
    // Colours are stored as #AARRGGBB, alpha first: QColor(1, 2, 3, 4) becomes #04010203. An
    // invalid colour is stored as empty text and reads back invalid, not as the default blue.
    const std::pair<QColor, QString> cases[] = {
        {QColor(255, 0, 0), "#ffff0000"},
        {QColor(1, 2, 3, 4), "#04010203"},
        {QColor(0, 0, 0, 0), "#00000000"},
        {QColor(Qt::white), "#ffffffff"},
        {QColor(), ""},
    };
    for (const auto &[colour, text] : cases) {
        SCOPED_TRACE(text.toStdString());
        store->setColorValue("colour", colour);
        EXPECT_EQ(onlyValue(), text);
        EXPECT_EQ(store->getColorValue("colour", Qt::blue), colour);
    }
    // The colour getter takes any value as key, through its text.
    store->setColorValue("42", QColor(9, 8, 7));
    // The integer 42 as key finds the row that was written under the text key "42".
    EXPECT_EQ(store->getColorValue(QVariant(42), Qt::blue), QColor(9, 8, 7));
}

TEST_F(PreferencesTest, PictureRoundTripsAsBase64PngInLinesOf76)
{
    auto store = openStore();
    for (const QImage &picture : {opaquePicture(), translucentPicture(), largePicture()}) {
        SCOPED_TRACE(picture.width());
        store->setPictureValue("picture", picture);
        EXPECT_EQ(argb(store->getPictureValue("picture")), argb(picture));

        // Base64 lines are separated by CRLF. Every line except the last holds exactly 76
        // characters.
        const QStringList lines = onlyValue().split("\r\n");
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            EXPECT_EQ(lines[i].size(), 76) << "line " << i;
        // A last line of at least one character shows there is no trailing CRLF, because a
        // trailing break would split off an empty last piece.
        EXPECT_GE(lines.back().size(), 1);
        EXPECT_LE(lines.back().size(), 76);
        const QByteArray png = QByteArray::fromBase64(lines.join("").toLatin1());
        // The decoded bytes begin with the eight-byte PNG signature.
        EXPECT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
    }
    // After the loop the row holds the large picture, which needs more than three lines.
    EXPECT_GT(onlyValue().count("\r\n"), 2); // the large picture did run over several lines
}

TEST_F(PreferencesTest, PictureTextWithOtherLineBreaksIsRead)
{
    auto store = openStore();
    store->setPictureValue("picture", largePicture());
    // Removing the CRLF breaks from the stored text gives the bare Base64 of the large picture,
    // which is then re-wrapped at 60 characters with LF only.
    const QString base64 = onlyValue().remove("\r\n");
    QString rewrapped;
    for (qsizetype i = 0; i < base64.size(); i += 60)
        rewrapped += base64.mid(i, 60) + "\n";
    // Inserted straight into the file under the upper-case key, the way the store stores keys; the
    // read at 475 uses lower case and still finds it.
    ASSERT_TRUE(preferencesfile::Connection(filePath()).insert("OTHER", rewrapped));
    // The getter decodes Base64 whatever the line breaks are, not only the store's own CRLF at 76.
    EXPECT_EQ(argb(store->getPictureValue("other")), argb(largePicture()));
}

TEST_F(PreferencesTest, TextNotInANumberFormReadsAsDefinedNumbers)
{
    using Limits = std::numeric_limits<double>;
    const qint64 maxInt = std::numeric_limits<qint64>::max();
    const qint64 minInt = std::numeric_limits<qint64>::min();
    const float maxSingle = std::numeric_limits<float>::max();
    const float infSingle = std::numeric_limits<float>::infinity();
    // Each case gives the stored text and what the integer, double and single getters return for
    // it.
    struct Case {
        QString text;
        qint64 integer;
        double number;
        float single;
    };
    // Integers truncate toward zero ("2.9" gives 2, "-2.9" gives -2) and accept exponents ("1.5e3"
    // gives 1500). Hex, a decimal comma and non-numbers give 0. Out-of-range values and infinities
    // saturate at the qint64 limits, NaN gives 0, and 9007199254740993 stays exact as an integer
    // while the double rounds to 2^53.
    const Case cases[] = {
        {"2.9", 2, 2.9, 2.9f},
        {"-2.9", -2, -2.9, -2.9f},
        {" 2 ", 2, 2.0, 2.0f},
        {"1.5e3", 1500, 1500.0, 1500.0f},
        {"", 0, 0.0, 0.0f},
        {"abc", 0, 0.0, 0.0f},
        {"0x10", 0, 0.0, 0.0f},
        {"1,5", 0, 0.0, 0.0f},
        {"+7", 7, 7.0, 7.0f},
        {"007", 7, 7.0, 7.0f},
        {"-0", 0, -0.0, -0.0f},
        {"9007199254740993", 9007199254740993, 9007199254740992.0, 9007199254740992.0f},
        {"nan", 0, Limits::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()},
        {"inf", maxInt, Limits::infinity(), infSingle},
        {"-inf", minInt, -Limits::infinity(), -infSingle},
        {"1e999", maxInt, Limits::infinity(), infSingle},
        {"-1e999", minInt, -Limits::infinity(), -infSingle},
        {"1e-999", 0, 0.0, 0.0f},
        {"99999999999999999999", maxInt, 1e20, 1e20f},
        {"-99999999999999999999", minInt, -1e20, -1e20f},
        {"9223372036854775808", maxInt, 9223372036854775808.0, 9223372036854775808.0f},
        {"3.4028235e38", maxInt, 3.4028235e38, maxSingle}, // above float's largest, rounds to it
        {"3.5e38", maxInt, 3.5e38, infSingle},
        {"-3.5e38", minInt, -3.5e38, -infSingle},
    };
    auto store = openStore();
    preferencesfile::Connection file(filePath());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Each case clears the table and inserts one row under upper-case N, so the lookups of "n"
        // find only that row.
        ASSERT_TRUE(file.exec("DELETE FROM tblPreferences"));
        ASSERT_TRUE(file.insert("N", c.text));
        EXPECT_EQ(store->getIntegerValue("n", 7), c.integer);
        expectSameNumber(store->getDoubleValue("n", 7.0), c.number);
        expectSameNumber(store->getSingleValue("n", 7.0f), c.single);
    }
}

TEST_F(PreferencesTest, OnlyTrueInAnyLetterCaseReadsAsTrue)
{
    // Only "true", in any letter case, reads as true: "1", "yes", a leading space and a trailing
    // dot all read as false.
    const std::pair<QString, bool> cases[] = {
        {"True", true}, {"true", true}, {"TRUE", true},   {"tRuE", true},   {"1", false},
        {"yes", false}, {"", false},    {"False", false}, {" True", false}, {"TRUE.", false},
    };
    auto store = openStore();
    preferencesfile::Connection file(filePath());
    for (const auto &[text, expected] : cases) {
        SCOPED_TRACE(text.toStdString());
        ASSERT_TRUE(file.exec("DELETE FROM tblPreferences"));
        ASSERT_TRUE(file.insert("B", text));
        EXPECT_EQ(store->getBooleanValue("b", !expected), expected);
    }
}

// Bad text never falls back to the default: it reads as an invalid colour or a null picture.
TEST_F(PreferencesTest, TextNotAColourOrPictureReadsAsInvalidOrNull)
{
    auto store = openStore();
    preferencesfile::Connection file(filePath());
    // A five-digit hex, a non-hex digit and the digits without '#' are all rejected.
    const QString notColours[] = {"", "abc", "#12345", "#gg0000", "ffff0000"};
    for (const QString &text : notColours) {
        SCOPED_TRACE(text.toStdString());
        ASSERT_TRUE(file.exec("DELETE FROM tblPreferences"));
        ASSERT_TRUE(file.insert("C", text));
        EXPECT_FALSE(store->getColorValue("c", Qt::blue).isValid());
    }
    ASSERT_TRUE(file.exec("DELETE FROM tblPreferences"));
    // Six hex digits after '#' are accepted as an opaque colour, so the stored form need not carry
    // alpha.
    ASSERT_TRUE(file.insert("C", "#00ff00"));
    EXPECT_EQ(store->getColorValue("c", Qt::blue), QColor(0, 255, 0));

    // Neither bad Base64 nor valid Base64 of something other than a complete PNG gives a picture.
    const QString notPictures[] = {
        "",
        "not base64!",
        "aGVsbG8=", // "hello": Base64, but no PNG
        QString::fromLatin1(QByteArray("\x89PNG\r\n\x1a\n but cut short").toBase64()),
    };
    for (const QString &text : notPictures) {
        SCOPED_TRACE(text.toStdString());
        ASSERT_TRUE(file.exec("DELETE FROM tblPreferences"));
        ASSERT_TRUE(file.insert("P", text));
        // The default picture is not returned for bad text; the result is null.
        EXPECT_TRUE(store->getPictureValue("p", opaquePicture()).isNull());
    }
    // None of these bad texts produces a message.
    EXPECT_TRUE(recorder.messages.isEmpty());
}

TEST_F(PreferencesTest, OneRowPerUpperCasedKeyAndUpdatesKeepItsId)
{
    auto store = openStore();
    store->setSingleValue("bmFormat", 2);
    const auto first = rows();
    ASSERT_EQ(first.size(), 1u);
    // The key is stored upper-cased, and reads in any letter case find it.
    EXPECT_EQ(first[0].key, "BMFORMAT");
    EXPECT_EQ(first[0].value, "2");
    EXPECT_EQ(store->getSingleValue("BMFORMAT", -1), 2.0f);
    EXPECT_EQ(store->getSingleValue("BmFormat", -1), 2.0f);

    store->setStringValue("d1Bitmask", "129");
    store->setSingleValue("BMFORMAT", 1);
    store->setSingleValue("bmformat", 0);
    const auto now = rows();
    ASSERT_EQ(now.size(), 2u);
    // After three writes in different cases, the row keeps its first id and holds the last value:
    // the store updates the row in place rather than deleting and inserting it.
    EXPECT_EQ(now[0], (Row{first[0].id, "BMFORMAT", "0"}));
    EXPECT_EQ(now[1].key, "D1BITMASK");
    EXPECT_TRUE(recorder.messages.isEmpty());
}

TEST_F(PreferencesTest, FileFromAnEarlierRunIsReadAsItIs)
{
    // Two rows share the key DUP, and one key is in lower case, which the store never writes
    // itself.
    ASSERT_TRUE(createFile({{"BMFORMAT", "2"},
                            {"D1BITMASK", "129"},
                            {"DUP", "first"},
                            {"DUP", "second"},
                            {"lower", "unreachable"}}));
    auto store = openStore();
    EXPECT_EQ(store->getSingleValue("bmFormat", -1), 2.0f);
    EXPECT_EQ(store->getStringValue("d1Bitmask", "0"), "129");
    // Should a key have several rows, reads take the first and an update changes them all.
    EXPECT_EQ(store->getStringValue("dup", ""), "first");
    store->setStringValue("dup", "both");
    // Stored keys are upper case; one in lower case matches no key.
    EXPECT_FALSE(store->hasKey("lower"));

    const auto now = rows();
    ASSERT_EQ(now.size(), 5u);
    // Both DUP rows now hold the new value.
    EXPECT_EQ(now[2].value, "both");
    EXPECT_EQ(now[3].value, "both");
    // The lower-case row is left as it was.
    EXPECT_EQ(now[4].value, "unreachable");
    EXPECT_TRUE(recorder.messages.isEmpty());
}

TEST_F(PreferencesTest, HasKeyAndDeleteValue)
{
    auto store = openStore();
    store->setStringValue("d1Bitmask", "5");
    store->setStringValue("d2Bitmask", "6");
    // A byte copy of the file, so that failed lookups and deletes can be shown to leave it
    // untouched.
    const QByteArray before = preferencesfile::bytes(filePath());

    EXPECT_FALSE(store->hasKey("mtBitmask"));
    EXPECT_EQ(preferencesfile::bytes(filePath()), before);
    EXPECT_TRUE(store->hasKey("D1BITMASK"));
    // Deleting a missing key throws, and the file stays byte for byte the same.
    EXPECT_THROW(store->deleteValue("mtBitmask"), KeyNotFoundException);
    EXPECT_EQ(preferencesfile::bytes(filePath()), before);

    // Deleting matches the key in any letter case, like reading does.
    store->deleteValue("d1bitmask");
    EXPECT_FALSE(store->hasKey("d1Bitmask"));
    EXPECT_EQ(store->getStringValue("d1Bitmask", "0"), "0");
    // A second delete of the same key throws, because the row is gone.
    EXPECT_THROW(store->deleteValue("d1Bitmask"), KeyNotFoundException);
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0].key, "D2BITMASK");
    EXPECT_TRUE(recorder.messages.isEmpty());
}

// Keys reach SQL only as bound parameters, so no key can change what a statement does.
TEST_F(PreferencesTest, KeysWithQuotesOrSqlAreOrdinaryKeys)
{
    // Quotes, SQL fragments, the LIKE wildcard % and the placeholder ? are all used as keys; none
    // of them may match or touch the other row.
    const QString keys[] = {"it's", "x' OR '1'='1", "'; DROP TABLE tblPreferences; --", "%", "?"};
    auto store = openStore();
    store->setStringValue("plain", "kept");
    for (const QString &key : keys) {
        SCOPED_TRACE(key.toStdString());
        EXPECT_FALSE(store->hasKey(key));
        EXPECT_THROW(store->deleteValue(key), KeyNotFoundException);
        EXPECT_EQ(store->getStringValue(key, "default"), "default");

        store->setStringValue(key, "value of " + key);
        // The upper-cased key finds the value, for example "IT'S" for "it's".
        EXPECT_EQ(store->getStringValue(key.toUpper(), ""), "value of " + key);
        ASSERT_EQ(rows().size(), 2u);
        EXPECT_EQ(rows()[1].key, key.toUpper());

        // The delete removes only this key's row, and "plain" is still there afterwards.
        store->deleteValue(key);
        ASSERT_EQ(rows().size(), 1u);
        EXPECT_EQ(rows()[0].value, "kept");
    }
    EXPECT_TRUE(recorder.messages.isEmpty());
}

TEST_F(PreferencesTest, EverySetterSignalsAChange)
{
    auto store = openStore();
    // The spy counts PreferencesChanged from here on.
    QSignalSpy changed(store.get(), &classPreferences::PreferencesChanged);
    store->setBooleanValue("a", true);
    store->setColorValue("b", Qt::red);
    store->setDoubleValue("c", 1.5);
    store->setIntegerValue("d", 3);
    store->setPictureValue("e", opaquePicture());
    store->setSingleValue("f", 2);
    store->setStringValue("g", "x");
    store->setStringValue("g", "y"); // an update signals too
    // Eight setter calls give eight signals, one for each call, including the second write to the
    // same key.
    EXPECT_EQ(changed.count(), 8);
    store->getStringValue("g", "");
    store->deleteValue("g");
    // Neither a read nor a delete emits the signal.
    EXPECT_EQ(changed.count(), 8);
}

TEST_F(PreferencesTest, RefusedInsertIsShownNotStoredAndStillSignalled)
{
    ASSERT_TRUE(createFile({{"D1BITMASK", "5"}}));
    // The trigger makes every insert fail with the text 'inserts refused', which the store shows
    // as the message itself.
    ASSERT_TRUE(preferencesfile::Connection(filePath())
                    .exec("CREATE TRIGGER refuse BEFORE INSERT ON tblPreferences "
                          "BEGIN SELECT RAISE(ABORT, 'inserts refused'); END;"));
    auto store = openStore();
    QSignalSpy changed(store.get(), &classPreferences::PreferencesChanged);

    store->setStringValue("d2Bitmask", "7");
    EXPECT_EQ(recorder.messages, QStringList{"inserts refused"});
    // The signal is still emitted although nothing was stored.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(store->hasKey("d2Bitmask"));

    // Updates still work under this trigger, and they add no message.
    store->setStringValue("d1Bitmask", "6"); // an update is no insert
    EXPECT_EQ(store->getStringValue("d1Bitmask", "0"), "6");
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(recorder.messages.size(), 1);
}

// A refused update loses the value just as a refused insert does, so it is shown the same way.
TEST_F(PreferencesTest, RefusedUpdateIsShownNotStoredAndStillSignalled)
{
    ASSERT_TRUE(createFile({{"D1BITMASK", "5"}}));
    // This trigger fails updates only, the mirror of the insert test above.
    ASSERT_TRUE(preferencesfile::Connection(filePath())
                    .exec("CREATE TRIGGER refuse BEFORE UPDATE ON tblPreferences "
                          "BEGIN SELECT RAISE(ABORT, 'updates refused'); END;"));
    auto store = openStore();
    QSignalSpy changed(store.get(), &classPreferences::PreferencesChanged);

    store->setStringValue("d1Bitmask", "6");
    EXPECT_EQ(recorder.messages, QStringList{"updates refused"});
    EXPECT_EQ(changed.count(), 1);
    // The old value 5 is still there.
    EXPECT_EQ(store->getStringValue("d1Bitmask", "0"), "5");

    store->setStringValue("d2Bitmask", "7"); // an insert is no update
    EXPECT_EQ(store->getStringValue("d2Bitmask", "0"), "7");
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(recorder.messages.size(), 1);
}

// A file deleted or replaced under the running program would take every later write with it
// unseen; SQLite refuses those writes, and the refusal is shown.
TEST_F(PreferencesTest, WritesAfterTheFileWasTakenAwayAreShown)
{
    // The file is either just removed, or removed and then replaced by a different file under the
    // same name.
    const std::pair<const char *, bool> cases[] = {{"deleted", false}, {"replaced", true}};
    for (const auto &[name, replaced] : cases) {
        SCOPED_TRACE(name);
        testsupport::TempDataHome caseHome;
        testsupport::MessageRecorder caseRecorder;
        const QString path = caseHome.preferencesFile();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_TRUE(preferencesfile::createFile(path, {{"D1BITMASK", "5"}, {"D2BITMASK", "6"}}));
        auto store = openStore();

        // The store's connection is still open while the file goes away.
        ASSERT_TRUE(QFile::remove(path));
        if (replaced) {
            const QString other = path + ".new";
            ASSERT_TRUE(preferencesfile::createFile(other, {{"D1BITMASK", "1"}}));
            // The rename puts a different file at the path while the store still has the removed
            // one open.
            ASSERT_TRUE(QFile::rename(other, path));
        }
        // The comparison at 752 shows the store's writes leave whatever is at the path as it was.
        const QByteArray before = preferencesfile::bytes(path);
        // Updates of keys the file held, as the save pass at closing makes them.
        store->setStringValue("d1Bitmask", "7");
        store->setStringValue("d2Bitmask", "8");

        // Two failed writes give one message.
        EXPECT_EQ(caseRecorder.messages, QStringList{"attempt to write a readonly database"});
        EXPECT_EQ(preferencesfile::bytes(path), before);
    }
}

// A problem fails every operation after it; the user hears of it once per run, yet a different
// problem later on is still shown.
TEST_F(PreferencesTest, EachDistinctMessageIsShownOncePerStore)
{
    // Both triggers are in place, so every update and every insert fails, each with its own text.
    ASSERT_TRUE(createFile({{"D1BITMASK", "5"}}));
    ASSERT_TRUE(preferencesfile::Connection(filePath())
                    .exec("CREATE TRIGGER refuseUpdates BEFORE UPDATE ON tblPreferences "
                          "BEGIN SELECT RAISE(ABORT, 'updates refused'); END;"
                          "CREATE TRIGGER refuseInserts BEFORE INSERT ON tblPreferences "
                          "BEGIN SELECT RAISE(ABORT, 'inserts refused'); END;"));
    {
        auto store = openStore();
        for (int pass = 0; pass < 3; ++pass)
            store->setStringValue("d1Bitmask", QString::number(pass));
        // Three failed updates show their message only once.
        EXPECT_EQ(recorder.messages, QStringList{"updates refused"});
        store->setStringValue("d2Bitmask", "7");
        store->setStringValue("mtBitmask", "8");
        store->setStringValue("d1Bitmask", "9");
        // A different failure is shown once even though two inserts failed; the later failed
        // update adds nothing.
        EXPECT_EQ(recorder.messages, (QStringList{"updates refused", "inserts refused"}));
    }
    // The first store is gone, so the new one shows the update failure again: which messages have
    // been shown is kept per store.
    auto nextRun = openStore();
    nextRun->setStringValue("d1Bitmask", "6");
    EXPECT_EQ(recorder.messages,
              (QStringList{"updates refused", "inserts refused", "updates refused"}));
}

// Without a connection every read is the empty text in the getter's type, defaults unused, and
// every write is dropped, all without a further message.
void expectStoreWithoutConnection(classPreferences &store)
{
    QSignalSpy changed(&store, &classPreferences::PreferencesChanged);
    // Without a connection the reads return empty or zero values, not the defaults; a working
    // store with a missing key would return the default.
    EXPECT_EQ(store.getStringValue("d1Bitmask", "0"), "");
    EXPECT_EQ(store.getSingleValue("bmFormat", -1), 0.0f);
    EXPECT_EQ(store.getIntegerValue("count", 5), 0);
    EXPECT_EQ(store.getDoubleValue("number", 5.0), 0.0);
    EXPECT_FALSE(store.getBooleanValue("flag", true));
    EXPECT_FALSE(store.getColorValue("colour", Qt::red).isValid());
    // Without a connection the picture getter returns a null picture and does not throw.
    EXPECT_TRUE(store.getPictureValue("picture").isNull());
    store.setStringValue("d1Bitmask", "5");
    EXPECT_FALSE(store.hasKey("d1Bitmask"));
    // Without a connection deleteValue does not throw, unlike a missing key in a working store.
    EXPECT_NO_THROW(store.deleteValue("d1Bitmask"));
    EXPECT_EQ(changed.count(), 0);
}

TEST_F(PreferencesTest, FolderThatCannotBeCreatedGivesCreateErrorOnce)
{
    // Root may write anywhere, so make the folder impossible: the data folder is a plain file.
    const QString blocker = QDir(home.path()).filePath("blocker");
    ASSERT_TRUE(testsupport::writeFile(blocker, "not a folder"));
    // The variable is set before the store opens, so the data folder lies beneath a plain file and
    // cannot be made.
    testsupport::ScopedEnvironmentVariable dataHome("XDG_DATA_HOME", blocker.toLocal8Bit());

    auto store = openStore();
    EXPECT_EQ(recorder.messages, QStringList{"Error creating preferences file"});
    expectStoreWithoutConnection(*store);
    EXPECT_EQ(recorder.messages.size(), 1);
    // The blocking file is left as it was.
    EXPECT_EQ(preferencesfile::bytes(blocker), "not a folder");
}

TEST_F(PreferencesTest, FileThatIsNoDatabaseGivesConnectErrorAndStaysUnchanged)
{
    // A hundred lines of text, so the file is clearly not empty and clearly not a database.
    QByteArray text;
    for (int i = 0; i < 100; ++i)
        text += "This is a text file where the preferences should be.\n";
    ASSERT_TRUE(QDir().mkpath(folderPath()));
    ASSERT_TRUE(testsupport::writeFile(filePath(), text));

    auto store = openStore();
    EXPECT_EQ(recorder.messages, QStringList{"Error connecting to preferences file"});
    expectStoreWithoutConnection(*store);
    EXPECT_EQ(recorder.messages.size(), 1);
    // The store does not overwrite a file that is not a database.
    EXPECT_EQ(preferencesfile::bytes(filePath()), text);
}

TEST_F(PreferencesTest, DirectoryWhereTheFileShouldBeGivesConnectError)
{
    // mkpath on the file's own path puts a folder where the file belongs.
    ASSERT_TRUE(QDir().mkpath(filePath()));

    auto store = openStore();
    EXPECT_EQ(recorder.messages, QStringList{"Error connecting to preferences file"});
    expectStoreWithoutConnection(*store);
    EXPECT_EQ(recorder.messages.size(), 1);
    EXPECT_TRUE(QFileInfo(filePath()).isDir());
    // The folder is still empty, so the store created nothing inside it.
    EXPECT_TRUE(QDir(filePath()).isEmpty());
}

// A database without the table (an empty file is one: a full disk or a kill right after the
// file was made leaves it) gets the table and works from then on; nothing else in it changes.
TEST_F(PreferencesTest, DatabaseWithoutTheTableGetsItAndKeepsItsContent)
{
    struct Case {
        const char *name;
        const char *sql; // run on the file before the store opens it; null leaves it at 0 bytes
        QStringList otherContent;
    };
    const Case cases[] = {
        {"zero-byte file", nullptr, {}},
        {"database with another table",
         "CREATE TABLE other(note); INSERT INTO other VALUES ('as it was');",
         {"as it was"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDataHome caseHome;
        testsupport::MessageRecorder caseRecorder;
        const QString path = caseHome.preferencesFile();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        // Every case starts from a file of zero bytes, which the case's SQL may then turn into a
        // database with another table.
        ASSERT_TRUE(testsupport::writeFile(path, {}));
        if (c.sql) {
            ASSERT_TRUE(preferencesfile::Connection(path).exec(c.sql));
        }

        {
            // The store is destroyed at the end of this block, before the reopen, so the reopen
            // stands for a later run.
            auto store = openStore();
            EXPECT_EQ(store->getStringValue("d1Bitmask", "0"), "0");
            store->setStringValue("d1Bitmask", "129");
            store->setSingleValue("bmFormat", 1);
        }
        auto reopened = openStore();
        // Values written after the table was added are found by the next run.
        EXPECT_EQ(reopened->getStringValue("d1Bitmask", "0"), "129");
        EXPECT_EQ(reopened->getSingleValue("bmFormat", -1), 1.0f);
        EXPECT_TRUE(caseRecorder.messages.isEmpty());

        preferencesfile::Connection file(path);
        // The added table has the same shape as the one made on first start.
        EXPECT_EQ(file.tableSql(), kCreatedTableSql);
        if (!c.otherContent.isEmpty()) {
            // The other table and its row are still there.
            EXPECT_EQ(file.firstColumn("SELECT note FROM other"), c.otherContent);
        }
    }
}

// A table of that name in another shape is the user's, not a leftover: it stays as it is, and
// however many operations fail on it, its error is shown once.
TEST_F(PreferencesTest, TableOfAnotherShapeIsLeftAloneAndItsErrorShownOnce)
{
    ASSERT_TRUE(QDir().mkpath(folderPath()));
    // SQLite table names ignore letter case, so TBLPREFERENCES takes the store's table name, but
    // with different columns.
    ASSERT_TRUE(preferencesfile::Connection(filePath())
                    .exec("CREATE TABLE TBLPREFERENCES(name, setting);"
                          "INSERT INTO TBLPREFERENCES VALUES ('D1BITMASK', '5');"));
    const QByteArray before = preferencesfile::bytes(filePath());

    auto store = openStore();
    // Opening the store shows nothing; the trouble appears only with the first operation.
    EXPECT_TRUE(recorder.messages.isEmpty());
    QSignalSpy changed(store.get(), &classPreferences::PreferencesChanged);
    // Here a failed read returns the default "0", unlike a store without a connection, whose reads
    // return the empty text.
    EXPECT_EQ(store->getStringValue("d1Bitmask", "0"), "0");
    EXPECT_TRUE(store->getPictureValue("picture").isNull());
    EXPECT_FALSE(store->hasKey("d1Bitmask"));
    store->setStringValue("d1Bitmask", "5");
    EXPECT_NO_THROW(store->deleteValue("d1Bitmask"));

    // Every operation fails on the missing column, and the message is shown once.
    EXPECT_EQ(recorder.messages, QStringList{"no such column: key"});
    // The one setter call still emitted its signal.
    EXPECT_EQ(changed.count(), 1);
    // The table of another shape is left byte for byte unchanged.
    EXPECT_EQ(preferencesfile::bytes(filePath()), before);
}

TEST_F(PreferencesTest, LockHeldByAnotherConnectionIsShownAfterTheBusyTimeout)
{
    ASSERT_TRUE(createFile({{"D1BITMASK", "5"}}));
    const QByteArray before = preferencesfile::bytes(filePath());
    preferencesfile::Connection other(filePath());
    // An exclusive transaction keeps all other connections from both reading and writing.
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));

    // A lock at start-up is no connect error: only a database can be locked.
    auto store = openStore();
    EXPECT_TRUE(recorder.messages.isEmpty());

    // While the lock is held, the read falls back to the default.
    EXPECT_EQ(store->getStringValue("d1Bitmask", "0"), "0");
    // The write fails after the wait, and its failure repeats the read's message.
    store->setStringValue("d2Bitmask", "7");
    // The same trouble twice is one message.
    EXPECT_EQ(recorder.messages, QStringList{"database is locked"});

    ASSERT_TRUE(other.exec("COMMIT"));
    EXPECT_EQ(preferencesfile::bytes(filePath()), before);
    // Once the lock is released the store reads normally, so the earlier failure did not break the
    // connection.
    EXPECT_EQ(store->getStringValue("d1Bitmask", "0"), "5");
    // The refused write was lost, not held back and written later.
    EXPECT_FALSE(store->hasKey("d2Bitmask"));
    EXPECT_EQ(recorder.messages.size(), 1);
}

// Another connection that holds the file's write lock for a moment, as a second copy of the
// program saving its masks does: the store waits for it, then reads and writes.
void PreferencesTest::expectShortOverlapWaitedOut(classPreferences &store)
{
    // The first write makes sure the D1BITMASK row exists before the other connection takes the
    // lock.
    store.setStringValue("d1Bitmask", "1");
    preferencesfile::Connection other(filePath());
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
    // The other connection's insert stays invisible until its commit.
    ASSERT_TRUE(other.insert("D2BITMASK", "2"));

    bool committed = false;
    std::thread release([&] {
        // The lock is held for 300 ms, which the store must wait out instead of failing.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        // committed is written on the thread and read only after join(), which orders the two
        // accesses.
        committed = other.exec("COMMIT");
    });
    // This write has to wait until the other connection has committed.
    store.setStringValue("d1Bitmask", "3");
    const QString d2 = store.getStringValue("d2Bitmask", "0");
    release.join();

    ASSERT_TRUE(committed);
    // The read sees the other connection's committed insert.
    EXPECT_EQ(d2, "2");
    EXPECT_EQ(store.getStringValue("d1Bitmask", "0"), "3");
    EXPECT_TRUE(recorder.messages.isEmpty());
}

TEST_F(PreferencesTest, ShortOverlapWithAnotherWriterIsWaitedOutOnANewFile)
{
    auto store = openStore();
    expectShortOverlapWaitedOut(*store);
}

TEST_F(PreferencesTest, ShortOverlapWithAnotherWriterIsWaitedOutOnAFileFromAnEarlierRun)
{
    // The same overlap, this time on a file the store did not create.
    ASSERT_TRUE(createFile({{"MTBITMASK", "0"}}));
    auto store = openStore();
    expectShortOverlapWaitedOut(*store);
}

} // namespace

// ---- several values stored as one

TEST_F(PreferencesTest, ValuesStoredTogetherReachTheFileAllAtOnce)
{
    ASSERT_TRUE(createFile({{"D1BITMASK", "1"}, {"MTFRAMES", "old"}}));
    auto store = openStore();
    preferencesfile::Connection other(filePath());
    QStringList seenWhileWriting;
    // storeTogether runs the lambda, and the setter writes inside it reach the file together.
    store->storeTogether([&] {
        store->setStringValue("d1Bitmask", "2");
        store->setStringValue("mtFrames", "new");
        store->setStringValue("mtFrame", "3"); // a key not there before
        // Another program reading now sees none of it yet.
        seenWhileWriting = other.firstColumn("SELECT value FROM tblPreferences ORDER BY id");
    });
    // Halfway through, the other connection still sees only the old values.
    EXPECT_EQ(seenWhileWriting, (QStringList{"1", "old"}));
    EXPECT_EQ(other.firstColumn("SELECT value FROM tblPreferences ORDER BY id"),
              (QStringList{"2", "new", "3"}));
    EXPECT_TRUE(recorder.messages.isEmpty());
}

TEST_F(PreferencesTest, ACommitThatFailsIsReportedAndStoresNothing)
{
    ASSERT_TRUE(createFile({{"D1BITMASK", "1"}, {"D2BITMASK", "1"}}));
    const QByteArray before = preferencesfile::bytes(filePath());
    auto store = openStore();
    // A reader in the middle of its transaction keeps the writer from committing.
    preferencesfile::Connection reader(filePath());
    // A deferred BEGIN takes no lock at once; the read at 1001 takes a shared lock that lasts
    // until COMMIT.
    ASSERT_TRUE(reader.exec("BEGIN"));
    ASSERT_EQ(reader.firstColumn("SELECT value FROM tblPreferences").size(), 2);
    // The shared lock lets the store write inside its transaction but keeps it from committing.
    store->storeTogether([&] {
        store->setStringValue("d1Bitmask", "2");
        store->setStringValue("d2Bitmask", "2");
    });
    // The failed commit is shown once.
    EXPECT_EQ(recorder.messages, QStringList{"database is locked"});
    ASSERT_TRUE(reader.exec("COMMIT"));
    // Nothing of the two writes reached the file.
    EXPECT_EQ(preferencesfile::bytes(filePath()), before);
    EXPECT_EQ(store->getStringValue("d1Bitmask", "0"), "1") << "rolled back, not left open";
    // After the rollback the store writes normally again.
    store->setStringValue("d1Bitmask", "3");
    EXPECT_EQ(store->getStringValue("d1Bitmask", "0"), "3");
}

TEST_F(PreferencesTest, WritesThatCannotBeginTogetherRunOneByOne)
{
    ASSERT_TRUE(createFile({{"D1BITMASK", "1"}}));
    auto store = openStore();
    preferencesfile::Connection other(filePath());
    // An exclusive lock keeps storeTogether from even beginning its transaction.
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
    int writes = 0;
    store->storeTogether([&] {
        ++writes;
        store->setStringValue("d1Bitmask", "2");
    });
    // The lambda ran exactly once; the store did not retry it.
    EXPECT_EQ(writes, 1);
    // The message comes from the single write, which met the same lock.
    EXPECT_EQ(recorder.messages, QStringList{"database is locked"}) << "the write's own report";
    ASSERT_TRUE(other.exec("COMMIT"));
    // The write was lost, and the old value stays.
    EXPECT_EQ(store->getStringValue("d1Bitmask", "0"), "1");

    // Once the lock is gone the store writes together again.
    store->storeTogether([&] { store->setStringValue("d1Bitmask", "4"); });
    // Once the lock is released, a grouped write succeeds.
    EXPECT_EQ(store->getStringValue("d1Bitmask", "0"), "4");
}
