#include "platform/desktop/key_map.h"

#include <SDL_gamecontroller.h>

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

std::string KeyNameFor(const SDL_Keysym& key) {
  const int own = VirtualKeyFor(key);
  const bool letter_or_digit =
      (own >= kVirtualA && own < kVirtualA + 26) || (own >= kVirtual0 && own < kVirtual0 + 10);
  if (letter_or_digit) return std::string(1, static_cast<char>(own));
  if (key.scancode == SDL_SCANCODE_KP_ENTER) return "Return";
  const char* name = SDL_GetKeyName(key.sym);
  return name != nullptr ? name : "";
}

std::string KnownKeyName(std::string_view name) {
  const std::string text(name);
  if (text.empty()) return {};
  // One character names its own key; SDL answers those without its keyboard
  // started. Other names are the keys' places, whose names it always knows.
  const SDL_Keycode key = SDL_GetKeyFromName(text.c_str());
  std::string known;
  if (key != SDLK_UNKNOWN && IsCharacter(key)) {
    known = SDL_GetKeyName(key);
  } else {
    const SDL_Scancode place = SDL_GetScancodeFromName(text.c_str());
    if (place == SDL_SCANCODE_UNKNOWN) return {};
    if (place == SDL_SCANCODE_KP_ENTER) return "Return";
    known = SDL_GetScancodeName(place);
  }
  return known;
}

std::string KnownPadButtonName(std::string_view name) {
  const SDL_GameControllerButton button =
      SDL_GameControllerGetButtonFromString(std::string(name).c_str());
  if (button == SDL_CONTROLLER_BUTTON_INVALID) return {};
  const char* known = SDL_GameControllerGetStringForButton(button);
  return known != nullptr ? known : "";
}

}  // namespace sixshot::desktop
