#include "platform/desktop/input.h"

#include "platform/desktop/key_map.h"

namespace sixshot::desktop {
namespace {

bool KnownKey(int key) {
  return key >= 0 && key < keys::kCodeCount;
}

bool KnownScancode(SDL_Scancode scancode) {
  const int code = static_cast<int>(scancode);
  return code >= 0 && code < SDL_NUM_SCANCODES;
}

}  // namespace

bool Input::PumpEvents() {
  bool any = false;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    HandleEvent(event);
    any = true;
  }
  return any;
}

void Input::HandleEvent(const SDL_Event& event) {
  if (pads_.HandleEvent(event)) return;
  switch (event.type) {
    case SDL_KEYDOWN:
      if (event.key.repeat == 0) PressKey(event.key.keysym);
      break;
    case SDL_KEYUP:
      ReleaseKey(event.key.keysym);
      break;
    case SDL_WINDOWEVENT:
      // Switching away from the game and back forgets every key, the pads'
      // included; the music plays on. A close request (the close box,
      // Alt+F4) is not acted on: Escape is the way out.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
          event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        Flush();
      }
      if ((event.window.event == SDL_WINDOWEVENT_SHOWN ||
           event.window.event == SDL_WINDOWEVENT_EXPOSED ||
           event.window.event == SDL_WINDOWEVENT_RESTORED) &&
          window_shown_) {
        window_shown_();
      }
      break;
    default:
      break;  // SDL_QUIT included
  }
}

void Input::PressKey(const SDL_Keysym& key) {
  const int code = VirtualKeyFor(key);
  if (KnownScancode(key.scancode)) pressed_as_[size_t(key.scancode)] = code;
  keys_.Press(code);
}

void Input::ReleaseKey(const SDL_Keysym& key) {
  // Let go as the key it was pressed as, whatever the layout is now.
  int code = VirtualKeyFor(key);
  if (KnownScancode(key.scancode)) {
    int& pressed = pressed_as_[size_t(key.scancode)];
    if (pressed != 0) code = pressed;
    pressed = 0;
  }
  keys_.Release(code);
}

void Input::Flush() {
  pressed_as_.fill(0);
  keys_.Flush();
  pads_.Flush();
}

int Input::KeyHitCount(int key) {
  const bool had_events = PumpEvents();
  if (KnownKey(key)) {
    if (!had_events && asked_since_present_[size_t(key)]) {
      SDL_Event event;
      if (SDL_WaitEventTimeout(&event, kIdleWaitMs) != 0) {
        HandleEvent(event);
        PumpEvents();
      }
    }
    asked_since_present_[size_t(key)] = true;
  }
  return keys_.TakeHits(key);
}

int Input::KeyHeld(int key) {
  PumpEvents();
  return keys_.Held(key) ? 1 : 0;
}

}  // namespace sixshot::desktop
