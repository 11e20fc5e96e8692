// Keeps a session bus that does not answer from holding up the program: Qt's accessibility
// bridge, the GTK theme and the dark-appearance query would each wait on it for many seconds.
#pragma once

#include <chrono>

namespace sessionbus {

enum class Probe {
    Answered,   // a bus greeted the probe: it is used as usual
    NotReached, // no address names a bus that takes connections: libdbus fails as fast
    CannotTell, // an address of a kind the probe does not speak: left to libdbus
    Silent,     // a bus took the connection but said nothing within the time given
};

// Connects to the session bus named by DBUS_SESSION_BUS_ADDRESS (or, without one, the user's
// $XDG_RUNTIME_DIR/bus) and waits at most `budget` for the bus's answer to its first request.
Probe probe(std::chrono::milliseconds budget);

// Probes the bus and, when it is silent, points this process's bus address at nothing, so every
// later use of the bus fails at once. Call before QApplication exists.
Probe avoidIfSilent(std::chrono::milliseconds budget);

} // namespace sessionbus
