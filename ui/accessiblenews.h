// The one door through which the editor's own accessibility news leaves for assistive
// technology: lights changed, the keyboard on an element, a message shown again.
#pragma once

#include <functional>

class QAccessibleEvent;

class AccessibleNews {
public:
    // Whether assistive technology listens: news for nobody is not even made.
    static bool listening();
    // Sends `event` on to assistive technology.
    static void tell(QAccessibleEvent &event);

    // Tests listen here in place of a screen reader (Qt's headless platforms have none): while
    // it is set, there is a listener, and every piece of news goes to it alone.
    static std::function<void(QAccessibleEvent &)> recorder;
};
