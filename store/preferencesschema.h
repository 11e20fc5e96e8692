// The preferences file's schema: its one table, the statements that read and write it, and the
// keys the editor keeps in it. Every program and test that touches the file takes them from here.
#pragma once

#include "core/asciicase.h"
#include "core/display.h"

#include <array>
#include <string>
#include <string_view>

namespace preferencesschema {

inline constexpr char kTable[] = "tblPreferences";
inline constexpr char kCreateTable[] =
    "CREATE TABLE tblPreferences(id integer PRIMARY KEY AUTOINCREMENT,key varchar,value varchar);";

// Every statement takes the key as a bound parameter, already upper-cased (storedKey).
inline constexpr char kSelect[] = "SELECT * FROM tblPreferences WHERE key=?";
inline constexpr char kUpdate[] = "UPDATE tblPreferences SET value=? WHERE key=?"; // value, key
inline constexpr char kInsert[] = "INSERT INTO tblPreferences (key,value) VALUES (?,?)";
inline constexpr char kDelete[] = "DELETE FROM tblPreferences WHERE key=?";
inline constexpr char kValueColumn[] = "value";

// The keys of the editor's state, as the editor names them; the file holds them upper-cased.
inline constexpr char kFormat[] = "bmFormat"; // the output format, a single-precision number
inline constexpr char kD1[] = "d1Bitmask";    // the stored masks, as decimal text
inline constexpr char kD2[] = "d2Bitmask";
inline constexpr char kMatrix[] = "mtBitmask";
// The matrix's frames, as quillet::storedFramesText writes them; the current one is also the
// matrix's mask above, which is all an earlier version of the editor reads.
inline constexpr char kFrames[] = "mtFrames";
inline constexpr char kCurrentFrame[] = "mtFrame";      // the current frame's number, from 1
inline constexpr char kFramesShown[] = "mtFramesShown"; // whether the frames strip is open

// The key of each display's stored mask.
inline constexpr std::array<const char *, quillet::kDisplays.size()> kMaskKeys{kD1, kD2, kMatrix};
constexpr const char *maskKey(quillet::Display display) { return kMaskKeys[indexOf(display)]; }

// The form a key has in the file: its ASCII letters in upper case ("d1Bitmask" is D1BITMASK).
// Every program that reads or writes the file upper-cases a key this one way.
inline std::string storedKey(std::string_view key) { return quillet::upperAscii(key); }

} // namespace preferencesschema
