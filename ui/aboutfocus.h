// A screen reader follows the About window, which as a popover takes no focus of its own.
#pragma once

class Main;
class wAbout;

namespace aboutfocus {

// Tells assistive technology, when it listens, that the focus is on `about` now (it has just
// opened over `editor`), and once it closes, where the focus is in the editor again.
void follow(wAbout &about, Main &editor);

} // namespace aboutfocus
