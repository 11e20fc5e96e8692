// Whether the desktop is dark: what the portal's number says, and the palette's look without it.
#include "desktop/darkappearance.h"

#include <QColor>
#include <QPalette>

#include <gtest/gtest.h>

#include <cstdint>

TEST(DarkAppearance, PaletteLightnessDecidesWithoutAPortal)
{
    QPalette light;
    light.setColor(QPalette::Window, QColor(239, 239, 239));
    light.setColor(QPalette::WindowText, Qt::black);
    EXPECT_FALSE(paletteLooksDark(light));

    QPalette dark; // what a dark GTK theme gives Qt
    dark.setColor(QPalette::Window, QColor(0x32, 0x32, 0x32));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    EXPECT_TRUE(paletteLooksDark(dark));
}

TEST(DarkAppearance, OnlyAStatedPreferenceOverridesThePalette)
{
    // The portal's nested variants are read in portalsetting_test; here, what the number says.
    EXPECT_EQ(colorSchemePreference(1), true);
    EXPECT_EQ(colorSchemePreference(2), false); // prefer light
    // What the GTK portal answers under a dark GTK theme, and values it never sends.
    for (const std::uint32_t value : {0u, 3u, 0xffffffffu})
        EXPECT_EQ(colorSchemePreference(value), std::nullopt) << value;
}
