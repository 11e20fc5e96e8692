// Hands Qt the accessibility interfaces of the editor's own widgets, when a client asks.
#pragma once

namespace accessiblefactory {

// Once per run, before the editor window is made: an interface Qt made for the window before
// this would be Qt's plain one, and Qt keeps an interface for as long as its object lives.
void install();

} // namespace accessiblefactory
