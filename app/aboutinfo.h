// The About window's fixed texts; the program's identity comes from the generated config.
#pragma once

#include "quilletconfig.h"

#include <QString>

namespace aboutinfo {

inline constexpr char kWindowTitle[] = "About Quillet";
inline constexpr const char *kProgramName = quillet::config::kProgramName;
inline constexpr const char *kRightsLine1 = quillet::config::kRightsNotice;
inline constexpr char kRightsLine2[] = "All rights reserved.";
inline constexpr char kSupportLine[] = "For information or support:";

// Shown as the link and opened in the browser from the About window.
inline constexpr const char *kMakerUrl = quillet::config::kHomepage;

// "Version: <version> (<date>)" in the About window; "Version <version> (<date>)" in the
// main window's status bar.
inline QString versionLine()
{
    return QStringLiteral("Version: %1 (%2)")
        .arg(QLatin1String(quillet::config::kVersion), QLatin1String(quillet::config::kVersionDate));
}
inline QString versionLabel()
{
    return QStringLiteral("Version %1 (%2)")
        .arg(QLatin1String(quillet::config::kVersion), QLatin1String(quillet::config::kVersionDate));
}

} // namespace aboutinfo
