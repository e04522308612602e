// Keys as SDL reports them to the virtual-key codes the game asks about.
// Letters follow the keyboard layout (the key labelled Y answers as Y on a
// German keyboard too); Shift and Caps Lock change nothing. Every other key
// (digits, arrows, Space, Enter, Escape) is taken by its position.
#pragma once

#include <SDL_keyboard.h>
#include <SDL_scancode.h>

#include <string>
#include <string_view>

namespace sixshot::desktop {

// 0 for a key the game has no code for. A key that gives no Latin letter in
// the layout at a letter's position (a Cyrillic or Greek layout) answers as
// the letter at that position.
int VirtualKeyFor(const SDL_Keysym& key);

// By position alone.
int VirtualKeyFor(SDL_Scancode scancode);

// A key's name as SDL gives it ("Left", "Space", "Z", "Left Shift"), with a
// letter named as VirtualKeyFor takes it, and the keypad's Enter named Return
// (they do the same). Empty for a key SDL has no name for.
std::string KeyNameFor(const SDL_Keysym& key);

// The name of the key called `name` (any case) in that spelling, or empty
// when SDL knows no key by that name. Works before SDL is started (for
// --settings).
std::string KnownKeyName(std::string_view name);
// The same for SDL's game controller buttons ("a", "start", ...).
std::string KnownPadButtonName(std::string_view name);

}  // namespace sixshot::desktop
