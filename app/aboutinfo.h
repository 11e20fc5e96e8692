// The About window's fixed texts and the maker's web address, in one place to change them.
#pragma once

namespace aboutinfo {

inline constexpr char kWindowTitle[] = "About Quillet";
inline constexpr char kProgramName[] = "Quillet";
inline constexpr char kVersionLine[] = "Version: 1.22 (12 Jun 2024)";
inline constexpr char kRightsLine1[] = "© 2024 The Quillet authors.";
inline constexpr char kRightsLine2[] = "All rights reserved.";
inline constexpr char kSupportLine[] = "For information or support:";

// Shown as the link and opened in the browser from the About window.
inline constexpr char kMakerUrl[] = "https://quillet.example.org";

} // namespace aboutinfo
