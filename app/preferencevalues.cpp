// The text forms of the typed preferences: locale-free numbers, True/False, #AARRGGBB, Base64 PNG.
#include "app/preferencevalues.h"

#include <QBuffer>
#include <QByteArray>

#include <charconv>
#include <cmath>
#include <concepts>
#include <limits>

namespace preferencevalues {

namespace {

const QString kTrueText = QStringLiteral("True");
const QString kFalseText = QStringLiteral("False");

constexpr int kBase64LineLength = 76;

// Shortest text that reads back to the same value, never in the user's locale. Integral values
// are plain digits (1000000, not 1e+06); every NaN is "nan" because "-nan" would not read back.
template <std::floating_point Number> QString floatingText(Number value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    const bool integral = std::isfinite(value) && value == std::trunc(value);
    // Below 2^24 (float) or 2^53 (double) every whole number is exact and its shortest text is
    // all its digits, so it is written as an integer: to_chars's general method pages in code
    // and tables of its own, and every start reads a setting whose default goes through here.
    constexpr Number kExactBelow = Number(1LL << std::numeric_limits<Number>::digits);
    if (integral && std::abs(value) < kExactBelow && !(value == 0 && std::signbit(value)))
        return QString::number(static_cast<qint64>(value));
    char buffer[400]; // the longest is the fixed form of the largest double: 309 digits and a sign
    const auto result =
        integral ? std::to_chars(buffer, std::end(buffer), value, std::chars_format::fixed)
                 : std::to_chars(buffer, std::end(buffer), value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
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

} // namespace

QString booleanText(bool value)
{
    return value ? kTrueText : kFalseText;
}

bool booleanFromText(const QString &text)
{
    return text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0;
}

QString integerText(qint64 value)
{
    return QString::number(value);
}

// Whole numbers are read exactly; going through double first would round those beyond 2^53.
qint64 integerFromText(const QString &text)
{
    bool exact = false;
    const qint64 value = text.toLongLong(&exact, 10);
    return exact ? value : integerFromDouble(doubleFromText(text));
}

QString doubleText(double value)
{
    return floatingText(value);
}

// QString::toDouble always reads the C locale and ignores surrounding blanks. It gives ±inf for
// a number too large and 0 for anything that is no number, which is what these getters return.
double doubleFromText(const QString &text)
{
    // Whole numbers below 2^53 read exactly as integers, without the general decimal reader
    // and its pages. A zero falls through, so that "-0" keeps its sign.
    constexpr qint64 kExactBelow = 1LL << std::numeric_limits<double>::digits;
    bool whole = false;
    const qint64 value = text.toLongLong(&whole, 10);
    if (whole && value != 0 && value > -kExactBelow && value < kExactBelow)
        return static_cast<double>(value);
    return text.toDouble();
}

// Readers take the text as a double first and round that to float. For one float pair,
// ±7.038531e-26, the shortest float text then lands on the neighbouring float; the text of the
// value as a double reads back exactly.
QString singleText(float value)
{
    const QString text = floatingText(value);
    if (std::isnan(value) || singleFromText(text) == value)
        return text;
    return floatingText(double(value));
}

float singleFromText(const QString &text)
{
    return singleFromDouble(doubleFromText(text));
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

} // namespace preferencevalues
