// The desktop's look, light or dark, for tests that render the windows.
#pragma once

#include <QPalette>

#include <functional>

namespace testsupport {

enum class Look { Light, Dark };

// Qt's own light palette: what the windows get on a desktop without a theme of its own.
QPalette lightDesktopPalette();

// What Qt takes from GTK's Adwaita:dark theme through the gtk3 platform theme.
QPalette darkDesktopPalette();

// For its lifetime, the application palette of `look` and App::isDarkAppearance answering
// accordingly; both are put back afterwards. Windows built meanwhile take that look.
class ScopedAppearance {
public:
    explicit ScopedAppearance(Look look);
    ~ScopedAppearance();
    ScopedAppearance(const ScopedAppearance &) = delete;
    ScopedAppearance &operator=(const ScopedAppearance &) = delete;

private:
    QPalette previousPalette;
    std::function<bool()> previousQuery;
};

const char *nameOf(Look look);

} // namespace testsupport
