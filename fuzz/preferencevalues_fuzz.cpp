// Fuzzes the readers of stored preference values (numbers, Booleans, colours, Base64 PNG
// pictures): any text gives a defined value, and the text written for that value reads back.
#include "app/preferencevalues.h"

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>
#include <QtGlobal>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

using namespace preferencevalues;

namespace {

void check(bool holds, const char *what, const QString &text)
{
    if (!holds) {
        std::fprintf(stderr, "invariant broken: %s\ntext: \"%s\"\n", what, qPrintable(text));
        std::abort();
    }
}

template <typename Number> bool sameNumber(Number a, Number b)
{
    return (std::isnan(a) && std::isnan(b)) || (a == b && std::signbit(a) == std::signbit(b));
}

void checkNumbers(const QString &text)
{
    const double number = doubleFromText(text);
    check(sameNumber(doubleFromText(doubleText(number)), number), "double does not read back",
          text);

    const float single = singleFromText(text);
    check(sameNumber(singleFromText(singleText(single)), single), "single does not read back",
          text);

    const qint64 integer = integerFromText(text);
    check(integerFromText(integerText(integer)) == integer, "integer does not read back", text);
}

void checkBoolean(const QString &text)
{
    const bool value = booleanFromText(text);
    const bool spellsTrue = text.size() == 4 && QStringLiteral("tT").contains(text[0]) &&
                            QStringLiteral("rR").contains(text[1]) &&
                            QStringLiteral("uU").contains(text[2]) &&
                            QStringLiteral("eE").contains(text[3]);
    check(value == spellsTrue, "Boolean read wrongly", text);
    check(booleanFromText(booleanText(value)) == value, "Boolean does not read back", text);
}

// Stored colours carry 8 bits a channel; a hand-written 12- or 16-bit form reads back rounded.
void checkColour(const QString &text)
{
    const QColor colour = colorFromText(text);
    const QColor back = colorFromText(colorText(colour));
    check(back.isValid() == colour.isValid(), "colour validity does not read back", text);
    if (colour.isValid())
        check(back.rgba() == colour.rgba(), "colour does not read back", text);
}

void checkPicture(const QString &text)
{
    const QImage picture = pictureFromText(text);
    if (picture.isNull())
        return;
    const QImage back = pictureFromText(pictureText(picture));
    check(!back.isNull(), "picture written as text no longer reads", text);
    check(back.convertToFormat(QImage::Format_ARGB32) ==
              picture.convertToFormat(QImage::Format_ARGB32),
          "picture does not read back", text);
}

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Every broken PNG would print a libpng warning; the checks speak for themselves.
    qInstallMessageHandler(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    // The store reads every value from SQLite as UTF-8.
    const QString text = QString::fromUtf8(bytes);
    checkNumbers(text);
    checkBoolean(text);
    checkColour(text);
    checkPicture(text);
    // The same bytes taken as a PNG file, so mutations reach the decoder and not only Base64.
    checkPicture(QString::fromLatin1(bytes.toBase64()));
    return 0;
}
