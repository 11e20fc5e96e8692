// Where the preferences store shows its messages: a modal box, or whatever a test installs.
#pragma once

#include <QString>

#include <functional>

namespace MessageSink {

using Handler = std::function<void(const QString &text)>;

// Shows one message; by default a modal box with the text and an OK button.
void show(const QString &text);

// Installs another handler (an empty one restores the message box); returns the previous one.
Handler setHandler(Handler handler);

} // namespace MessageSink
