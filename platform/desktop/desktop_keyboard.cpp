#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/key_map.h"

namespace sixshot::desktop {
namespace {

// A loop that asks the same key twice between presents is waiting for input
// (the display prompt): it waits this long for an event instead of spinning.
constexpr int kIdleWaitMs = 5;

bool KnownKey(int key) {
  return key >= 0 && key < 256;
}

}  // namespace

bool DesktopPlatform::PumpEvents() {
  bool any = false;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    HandleEvent(event);
    any = true;
  }
  return any;
}

void DesktopPlatform::HandleEvent(const SDL_Event& event) {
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
        FlushKeys();
      }
      break;
    default:
      break;  // SDL_QUIT included
  }
}

void DesktopPlatform::FlushKeys() {
  keys_.Flush();
  pads_.Flush();
}

int DesktopPlatform::KeyHitCount(int key) {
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

int DesktopPlatform::KeyHeld(int key) {
  PumpEvents();
  return keys_.Held(key) ? 1 : 0;
}

}  // namespace sixshot::desktop
