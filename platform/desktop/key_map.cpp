#include "platform/desktop/key_map.h"

namespace sixshot::desktop {
namespace {

constexpr int kVirtualA = 65;  // letters are their capital's code
constexpr int kVirtual0 = 48;  // digits are their own character's code

// SDL's key codes are the characters the layout gives, unshifted; what is not a
// character carries the scancode mask.
bool IsCharacter(SDL_Keycode sym) {
  return (sym & SDLK_SCANCODE_MASK) == 0 && sym > 0;
}

}  // namespace

int VirtualKeyFor(const SDL_Keysym& key) {
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) return kVirtualA + (key.sym - SDLK_a);
  const bool letter_position = key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z;
  // A letter's position that gives another Latin character (a French comma)
  // is that character, which the game has no code for.
  if (letter_position && IsCharacter(key.sym) && key.sym < 128) return 0;
  return VirtualKeyFor(key.scancode);
}

int VirtualKeyFor(SDL_Scancode scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
    return kVirtualA + (scancode - SDL_SCANCODE_A);
  }
  // SDL orders the digit row 1 to 9, then 0.
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
    return kVirtual0 + 1 + (scancode - SDL_SCANCODE_1);
  }
  switch (scancode) {
    case SDL_SCANCODE_0:
      return kVirtual0;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return 13;
    case SDL_SCANCODE_ESCAPE:
      return 27;
    case SDL_SCANCODE_SPACE:
      return 32;
    case SDL_SCANCODE_LEFT:
      return 37;
    case SDL_SCANCODE_UP:
      return 38;
    case SDL_SCANCODE_RIGHT:
      return 39;
    case SDL_SCANCODE_DOWN:
      return 40;
    default:
      return 0;
  }
}

}  // namespace sixshot::desktop
