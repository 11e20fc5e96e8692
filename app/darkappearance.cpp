// Dark-appearance detection: the freedesktop portal first, the palette's lightness after.
#include "app/darkappearance.h"

#include "app/portalsetting.h"

#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>

namespace {
constexpr int kPortalBudgetMs = 250; // the portal answers in milliseconds or not at all
constexpr uint kPreferDark = 1;
} // namespace

std::optional<bool> portalPrefersDark()
{
    const std::optional<std::uint32_t> scheme = portalsetting::readUnsigned(
        "org.freedesktop.appearance", "color-scheme", std::chrono::milliseconds(kPortalBudgetMs));
    if (!scheme)
        return std::nullopt;
    return *scheme == kPreferDark;
}

std::optional<bool> colorSchemeFromPortalValue(QVariant value)
{
    // The value arrives as a variant inside a variant.
    while (value.userType() == qMetaTypeId<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    if (value.userType() != QMetaType::UInt)
        return std::nullopt;
    return value.toUInt() == kPreferDark;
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
