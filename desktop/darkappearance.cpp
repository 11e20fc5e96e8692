// Dark-appearance detection: the freedesktop portal first, the palette's lightness after.
#include "desktop/darkappearance.h"

#include "desktop/portalsetting.h"

#include <QGuiApplication>
#include <QPalette>

namespace {
// With the session-bus check before it, start-up waits on the bus half a second at most; the
// portal answers in milliseconds or not at all.
constexpr std::chrono::milliseconds kPortalBudget{250};
// The portal's answers; 0 ("no preference") is what most dark themes leave it at.
constexpr std::uint32_t kPreferDark = 1;
constexpr std::uint32_t kPreferLight = 2;
} // namespace

std::optional<bool> portalPrefersDark()
{
    const std::optional<std::uint32_t> scheme =
        portalsetting::readUnsigned("org.freedesktop.appearance", "color-scheme", kPortalBudget);
    if (!scheme)
        return std::nullopt;
    return colorSchemePreference(*scheme);
}

std::optional<bool> colorSchemePreference(std::uint32_t scheme)
{
    switch (scheme) {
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
