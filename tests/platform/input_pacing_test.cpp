// The key map and the canvas's fit in the window: the desktop platform's rules
// that need no window.
#include <gtest/gtest.h>

#include <vector>

#include "platform/desktop/key_map.h"
#include "platform/platform.h"
#include "platform/render/letterbox.h"

namespace sixshot::desktop {
namespace {

using render::FitCanvas;
using render::Viewport;

// Letters are taken from the layout's key code, falling back to the physical position when that
// code is not a Latin letter or is unknown; digits and named keys go by position; anything
// unmapped gives 0, and letters come back as upper-case ASCII.
TEST(KeyMap, LettersFollowTheLayoutOtherKeysTheirPosition) {
  const struct {
    const char* name;
    SDL_Scancode scancode;
    SDL_Keycode sym;
    int key;
  } cases[] = {
      {"Enter", SDL_SCANCODE_RETURN, SDLK_RETURN, keys::kEnter},
      {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, keys::kEnter},
      {"Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, keys::kEscape},
      {"Space", SDL_SCANCODE_SPACE, SDLK_SPACE, keys::kSpace},
      {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, keys::kLeft},
      {"Up", SDL_SCANCODE_UP, SDLK_UP, keys::kUp},
      {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, keys::kRight},
      {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, keys::kDown},
      {"N", SDL_SCANCODE_N, SDLK_n, keys::kN},
      {"Y", SDL_SCANCODE_Y, SDLK_y, keys::kY},
      {"A", SDL_SCANCODE_A, SDLK_a, 'A'},
      {"Z", SDL_SCANCODE_Z, SDLK_z, 'Z'},
      {"German Y, where US has Z", SDL_SCANCODE_Z, SDLK_y, keys::kY},
      {"German Z, where US has Y", SDL_SCANCODE_Y, SDLK_z, 'Z'},
      {"Dvorak N, where US has L", SDL_SCANCODE_L, SDLK_n, keys::kN},
      {"French M, off the letter rows", SDL_SCANCODE_SEMICOLON, SDLK_m, 'M'},
      {"French comma, where US has M", SDL_SCANCODE_M, SDLK_COMMA, 0},
      {"a Cyrillic letter keeps its position", SDL_SCANCODE_N, 0x0442, keys::kN},
      {"a key with no code in the layout", SDL_SCANCODE_Y, SDLK_UNKNOWN, keys::kY},
      {"0", SDL_SCANCODE_0, SDLK_0, '0'},
      {"1", SDL_SCANCODE_1, SDLK_1, '1'},
      {"French 1 (an ampersand unshifted)", SDL_SCANCODE_1, SDLK_AMPERSAND, '1'},
      {"9", SDL_SCANCODE_9, SDLK_9, '9'},
      {"F1", SDL_SCANCODE_F1, SDLK_F1, 0},
      {"Shift", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 0},
      {"Caps Lock", SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, 0},
  };
  for (const auto& c : cases) {
    // Zero-initialised so that fields the cases leave unset, such as modifiers, cannot affect the
    // result.
    SDL_Keysym key{};
    key.scancode = c.scancode;
    key.sym = c.sym;
    EXPECT_EQ(VirtualKeyFor(key), c.key) << c.name;
  }
}

// The 640x480 canvas is scaled by the smaller of the two ratios and centred; for 1366x768 the
// scale is 1.6, giving 1024x768 with bars of (1366 - 1024) / 2 = 171, the odd half pixel dropped
// as it is at 641 wide; a zero-sized window gives an empty viewport.
TEST(FitCanvas, KeepsTheAspectWithBarsCentred) {
  const struct {
    int width, height;
    Viewport expected;
  } cases[] = {
      {640, 480, {0, 0, 640, 480}},       {1280, 960, {0, 0, 1280, 960}},
      {1920, 1080, {240, 0, 1440, 1080}}, {1280, 720, {160, 0, 960, 720}},
      {800, 800, {0, 100, 800, 600}},     {641, 480, {0, 0, 640, 480}},
      {1366, 768, {171, 0, 1024, 768}},   {0, 480, {0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FitCanvas(640, 480, c.width, c.height), c.expected) << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace sixshot::desktop
