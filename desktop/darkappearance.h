// Whether the desktop shows its dark appearance (Qt 6.4 has no colour-scheme query of its own).
#pragma once

#include <cstdint>
#include <optional>

class QPalette;

// The desktop portal's "color-scheme" setting over the session bus: true for "prefer dark",
// false for "prefer light", nothing for "no preference" or when no portal answers in time.
std::optional<bool> portalPrefersDark();

// What a "color-scheme" value says: 1 means prefer dark, 2 prefer light; 0 (no preference, what
// the GTK portal says under a dark GTK theme) and anything else mean nothing.
std::optional<bool> colorSchemePreference(std::uint32_t scheme);

// A palette whose window colour is darker than its text counts as dark.
bool paletteLooksDark(const QPalette &palette);

// The portal's preference when it states one, else the application palette's look.
bool desktopIsDark();
