// Readable GoogleTest failure output for the Qt values the tests compare.
#pragma once

#include <QStringList>

#include <iosfwd>

// Found by argument-dependent lookup: QString lives in the global namespace.
void PrintTo(const QString &text, std::ostream *out);
void PrintTo(const QStringList &texts, std::ostream *out);
