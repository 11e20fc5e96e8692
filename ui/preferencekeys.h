// The keys under which the editor window keeps its state in the preferences store.
#pragma once

namespace preferencekeys {

inline constexpr char kFormat[] = "bmFormat";
inline constexpr char kD1[] = "d1Bitmask";
inline constexpr char kD2[] = "d2Bitmask";
inline constexpr char kMatrix[] = "mtBitmask";

} // namespace preferencekeys
