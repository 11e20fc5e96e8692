// The real program in a child process, for tests of how it starts and ends: a private data
// folder, seeded masks, and a way to tell when its window is open.
#pragma once

#include "tests/support/qtprinters.h"

#include <QByteArrayList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace programrun {

// Texts no save pass would write: only a save pass turns them into the decimal texts below.
inline constexpr char kSeededD1[] = "0x81";
inline constexpr char kSeededD2[] = "0b11";
inline constexpr char kSavedD1[] = "129";
inline constexpr char kSavedD2[] = "3";

// Writes the seeded masks into the preferences file under `dataHome`.
bool seedMasks(const QString &dataHome);

// Stores a text under a key in the preferences file under `dataHome`.
bool storeValue(const QString &dataHome, const QString &key, const QString &value);

// The stored text of a key ("d1Bitmask"), read without the store's message boxes.
QString storedValue(const QString &dataHome, const QString &key);

// The program's environment: this test's own, with a private data folder and offscreen.
QProcessEnvironment environmentWith(const QString &dataHome);

// True once `pid` listens on a socket in the runtime folder, which it does from the moment its
// window is open: from then on a termination signal runs the save pass.
bool windowIsOpen(qint64 pid);

// Waits (up to 20 s) for the window to open, or for the process to end.
bool waitUntilWindowIsOpen(QProcess &program);

// True while the process sits in an event loop waiting for input, as a message box does.
bool waitsInAnEventLoop(qint64 pid);

// True once the process has its own handler for `signalNumber` (read from /proc).
bool catchesSignal(qint64 pid, int signalNumber);

// Sends the signal and waits (up to 20 s) for the program to end by itself with status 0; false
// without a signal when the program has ended already.
bool endsWithZeroAfter(QProcess &program, int signalNumber);

} // namespace programrun
