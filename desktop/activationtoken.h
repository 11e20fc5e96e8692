// The desktop's activation token (Wayland's XDG activation): a start that hands over to the copy
// already running passes its token on, so that the running copy may raise its window.
#pragma once

#include <QByteArray>

namespace activationtoken {

// The token the desktop gave this start (XDG_ACTIVATION_TOKEN), or nothing.
QByteArray given();

// Whether `text` can be a token: a short run of printable ASCII, as desktops make them. What a
// later copy sends is checked, since it lands in this process's environment.
bool isPlausible(const QByteArray &text);

// Hands `token` to Qt's Wayland plugin, which uses it (once) when a window next asks to be
// activated; nothing for an empty token.
void adopt(const QByteArray &token);

} // namespace activationtoken
