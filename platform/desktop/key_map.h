// Physical keys (scancodes) to the virtual-key codes the game asks about, so
// that Shift, Caps Lock and the keyboard layout change nothing.
#pragma once

#include <SDL_scancode.h>

namespace sixshot::desktop {

// 0 for a key the game has no code for.
int VirtualKeyFor(SDL_Scancode scancode);

}  // namespace sixshot::desktop
