// The game's key code for a browser key event, as the desktop gives it: a
// letter is the letter the layout types (either case), or the key's place when
// the layout types no Latin character there; the arrows, the space bar, Enter
// and Escape are the keys at their places. And the key's name as the settings
// name keys (SDL's names, which the desktop program uses): the letter or digit
// it gives, else the name of its place ("Left Shift", "Keypad 8", "-"). A pure
// unit, tested under node.
#pragma once

#include <string>
#include <string_view>

namespace sixshot::web {

// key and code are KeyboardEvent.key and KeyboardEvent.code. 0 for a key the
// game has no code for.
int KeyCodeFor(std::string_view key, std::string_view code);

// Whether the key's default action must be prevented: the arrows and the space
// bar would scroll the page.
bool ScrollsPage(int key_code);

// The key's name in the settings; empty for a key that has none. The keypad's
// Enter is Return, as on the desktop; a key that types a character other than
// a letter or a digit is named by what it types on a US keyboard.
std::string KeyNameFor(std::string_view key, std::string_view code);

// The key called `name` (any case) in its own spelling ("left shift" ->
// "Left Shift"), or empty when no key the page knows is called that.
std::string KnownKeyName(std::string_view name);

}  // namespace sixshot::web
