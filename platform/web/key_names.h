// The game's key code for a browser key event, as the desktop gives it: a
// letter is the letter the layout types (either case), or the key's place when
// the layout types no Latin character there; the arrows, the space bar, Enter
// and Escape are the keys at their places. A pure unit, tested under node.
#pragma once

#include <string_view>

namespace sixshot::web {

// key and code are KeyboardEvent.key and KeyboardEvent.code. 0 for a key the
// game has no code for.
int KeyCodeFor(std::string_view key, std::string_view code);

// Whether the key's default action must be prevented: the arrows and the space
// bar would scroll the page.
bool ScrollsPage(int key_code);

}  // namespace sixshot::web
