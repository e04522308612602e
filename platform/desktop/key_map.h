// Keys as SDL reports them to the virtual-key codes the game asks about.
// Letters follow the keyboard layout (the key labelled Y answers as Y on a
// German keyboard too); Shift and Caps Lock change nothing. Every other key
// (digits, arrows, Space, Enter, Escape) is taken by its position.
#pragma once

#include <SDL_keyboard.h>
#include <SDL_scancode.h>

namespace sixshot::desktop {

// 0 for a key the game has no code for. A key that gives no Latin letter in
// the layout at a letter's position (a Cyrillic or Greek layout) answers as
// the letter at that position.
int VirtualKeyFor(const SDL_Keysym& key);

// By position alone.
int VirtualKeyFor(SDL_Scancode scancode);

}  // namespace sixshot::desktop
