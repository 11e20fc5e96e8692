// The activation token lives in the environment variable Qt's Wayland plugin reads.
#include "desktop/activationtoken.h"

#include <QtGlobal>

#include <algorithm>

namespace {

constexpr char kVariable[] = "XDG_ACTIVATION_TOKEN";
// Tokens are tens of characters; a kibibyte leaves room and bounds what a copy may send.
constexpr qsizetype kLongest = 1024;

} // namespace

QByteArray activationtoken::given()
{
    return qgetenv(kVariable);
}

bool activationtoken::isPlausible(const QByteArray &text)
{
    return !text.isEmpty() && text.size() <= kLongest &&
           std::all_of(text.begin(), text.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

void activationtoken::adopt(const QByteArray &token)
{
    if (!token.isEmpty())
        qputenv(kVariable, token);
}
