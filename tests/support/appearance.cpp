// Light and dark palettes for the tests, and the scoped switch between them.
#include "tests/support/appearance.h"

#include "app/app.h"

#include <QStyle>
#include <QStyleFactory>

#include <memory>

namespace testsupport {

// Fusion's standard palette does not depend on the platform theme in use. The style object is
// needed only for this call, and the unique_ptr deletes it on return.
QPalette lightDesktopPalette()
{
    const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

QPalette darkDesktopPalette()
{
    // Read from the gtk3 platform theme under GTK_THEME=Adwaita:dark.
    struct Role {
        QPalette::ColorRole role;
        QRgb normal;   // active and inactive windows
        QRgb disabled; // disabled controls
    };
    // Each role gets one colour for Active and Inactive and another for Disabled. Roles not listed
    // keep what a default-constructed QPalette holds.
    constexpr Role roles[] = {
        {QPalette::WindowText, 0xf0f0f0, 0x828282},
        {QPalette::Button, 0x323232, 0x323232},
        {QPalette::Light, 0x4b4b4b, 0x4b4b4b},
        {QPalette::Midlight, 0x2a2a2a, 0x2a2a2a},
        {QPalette::Dark, 0x212121, 0xbebebe},
        {QPalette::Mid, 0x262626, 0x262626},
        {QPalette::Text, 0xf0f0f0, 0x828282},
        {QPalette::BrightText, 0x4b4b4b, 0x4b4b4b},
        {QPalette::ButtonText, 0xf0f0f0, 0x828282},
        {QPalette::Base, 0x242424, 0x323232},
        {QPalette::Window, 0x323232, 0x323232},
        {QPalette::Shadow, 0x191919, 0x252525},
        {QPalette::Highlight, 0x308cc6, 0x919191},
        {QPalette::HighlightedText, 0xf0f0f0, 0xf0f0f0},
        {QPalette::Link, 0x308cc6, 0x308cc6},
        {QPalette::LinkVisited, 0xff00ff, 0xff00ff},
        {QPalette::AlternateBase, 0x2b2b2b, 0x2b2b2b},
        {QPalette::ToolTipBase, 0xffffdc, 0xffffdc},
        {QPalette::ToolTipText, 0x000000, 0x000000},
        {QPalette::PlaceholderText, 0xf0f0f0, 0xf0f0f0},
    };
    QPalette palette;
    for (const Role &r : roles) {
        palette.setColor(QPalette::Active, r.role, QColor(r.normal));
        palette.setColor(QPalette::Inactive, r.role, QColor(r.normal));
        palette.setColor(QPalette::Disabled, r.role, QColor(r.disabled));
    }
    return palette;
}

// Both the application palette and the current isDarkAppearance function are saved before they are
// replaced, so the destructor can put them back. Copying is deleted, so the restore happens only
// once.
ScopedAppearance::ScopedAppearance(Look look)
    : previousPalette(QApplication::palette()), previousQuery(App::instance()->isDarkAppearance)
{
    const bool dark = look == Look::Dark;
    QApplication::setPalette(dark ? darkDesktopPalette() : lightDesktopPalette());
    // dark is captured by value, so the query keeps giving the same answer for as long as this
    // object lives.
    App::instance()->isDarkAppearance = [dark] { return dark; };
}

ScopedAppearance::~ScopedAppearance()
{
    // The saved values are restored rather than defaults, so nested ScopedAppearance objects
    // unwind correctly: the inner one puts back what the outer one set.
    QApplication::setPalette(previousPalette);
    App::instance()->isDarkAppearance = previousQuery;
}

// Any value other than Look::Dark gives "light".
const char *nameOf(Look look)
{
    return look == Look::Dark ? "dark" : "light";
}

} // namespace testsupport
