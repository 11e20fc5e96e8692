// Hands Qt the accessibility interfaces of the editor's own widgets, when a client asks.
#pragma once

namespace accessiblefactory {

// Once per run, before the editor window is made (and best before anything could ask for the
// application's interface): an interface Qt made for an object before this would be Qt's plain
// one, and Qt keeps an interface for as long as its object lives. Qt's own news is sifted from
// then on (AccessibleNews::sift).
void install();

} // namespace accessiblefactory
