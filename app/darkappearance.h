// Whether the desktop shows its dark appearance (Qt 6.4 has no colour-scheme query of its own).
#pragma once

#include <optional>

class QPalette;
class QVariant;

// The desktop portal's "color-scheme" setting over the session bus: true for "prefer dark",
// false for a light or default scheme, nothing when no portal answers.
std::optional<bool> portalPrefersDark();

// The portal's reply value (a uint inside one or two variants): 1 means prefer dark.
std::optional<bool> colorSchemeFromPortalValue(QVariant value);

// A palette whose window colour is darker than its text counts as dark.
bool paletteLooksDark(const QPalette &palette);

// The portal's answer when there is one, else the application palette's.
bool desktopIsDark();
