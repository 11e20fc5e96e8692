// GoogleTest printers for Qt strings: the text in quotes rather than a dump of bytes.
#include "tests/support/qtprinters.h"

#include <QStringList>

#include <ostream>

void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

void PrintTo(const QStringList &texts, std::ostream *out)
{
    *out << '{';
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (i > 0)
            *out << ", ";
        PrintTo(texts[i], out);
    }
    *out << '}';
}
