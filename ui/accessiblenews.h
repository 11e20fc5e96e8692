// The one door through which the editor's accessibility news leaves for assistive technology:
// its own (lights changed, the keyboard on an element, announcements) and Qt's, which it sifts.
#pragma once

#include <functional>

class QAccessibleEvent;

class AccessibleNews {
public:
    // Whether assistive technology listens: news for nobody is not even made.
    static bool listening();
    // Sends `event` on to assistive technology.
    static void tell(QAccessibleEvent &event);

    // From now on Qt's own news passes through passes() first (once per run, before any window).
    static void sift();
    // Whether a piece of Qt's news goes on to assistive technology. All does but two kinds that
    // mislead a reader: a text field's selection changing while the reader was not told that
    // the field has the focus (a field selects its text as the focus arrives, which the reader
    // tells with the focus, and drops the selection as the focus leaves, which is no
    // unselecting by the user), and a window activated while a popover or menu holds the
    // keyboard (the reader would leave the popover for the window beneath it).
    static bool passes(const QAccessibleEvent &event);

    // Tests listen here in place of a screen reader (Qt's headless platforms have none): while
    // it is set, there is a listener, and every piece of news goes to it alone.
    static std::function<void(QAccessibleEvent &)> recorder;
};
