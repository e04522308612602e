#include "platform/desktop/input.h"

#include "platform/desktop/key_map.h"

namespace sixshot::desktop {
namespace {

bool KnownKey(int key) {
  return key >= 0 && key < 256;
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
      if (event.key.repeat == 0) keys_.Press(VirtualKeyFor(event.key.keysym.scancode));
      break;
    case SDL_KEYUP:
      keys_.Release(VirtualKeyFor(event.key.keysym.scancode));
      break;
    case SDL_WINDOWEVENT:
      // Switching away from the game and back forgets every key, the pads'
      // included; the music plays on. A close request (the close box,
      // Alt+F4) is not acted on: Escape is the way out.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
          event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        Flush();
      }
      break;
    default:
      break;  // SDL_QUIT included
  }
}

void Input::Flush() {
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
