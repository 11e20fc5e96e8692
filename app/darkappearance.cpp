// Dark-appearance detection: the freedesktop portal first, the palette's lightness after.
#include "app/darkappearance.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>

namespace {
constexpr int kPortalTimeoutMs = 250; // the portal answers in milliseconds or not at all
// The portal's answers; 0 ("no preference") is what most dark themes leave it at.
constexpr uint kPreferDark = 1;
constexpr uint kPreferLight = 2;
} // namespace

std::optional<bool> portalPrefersDark()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(
        "org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
        "org.freedesktop.portal.Settings", "Read");
    call << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme");
    const QDBusMessage reply = bus.call(call, QDBus::Block, kPortalTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return std::nullopt;
    return colorSchemeFromPortalValue(reply.arguments().constFirst());
}

std::optional<bool> colorSchemeFromPortalValue(QVariant value)
{
    // The value arrives as a variant inside a variant.
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    if (value.userType() != QMetaType::UInt)
        return std::nullopt;
    switch (value.toUInt()) {
    case kPreferDark:
        return true;
    case kPreferLight:
        return false;
    default:
        return std::nullopt; // no preference: the palette tells
    }
}

bool paletteLooksDark(const QPalette &palette)
{
    return palette.color(QPalette::Window).lightness() <
           palette.color(QPalette::WindowText).lightness();
}

bool desktopIsDark()
{
    if (const std::optional<bool> portal = portalPrefersDark())
        return *portal;
    return paletteLooksDark(QGuiApplication::palette());
}
