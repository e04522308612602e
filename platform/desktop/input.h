// The desktop's keyboard and game controllers through SDL's events, as the
// game polls them by virtual-key code. Switching windows forgets every key.
// A key is let go as the key it was pressed as, even if the layout changed.
#pragma once

#include <SDL.h>

#include <array>
#include <functional>
#include <utility>

#include "platform/desktop/gamepad.h"
#include "platform/input/key_state.h"

namespace sixshot::desktop {

class Input {
 public:
  // Starts SDL's game controller support; without it the game is played on
  // the keyboard alone. SDL's video must be initialised.
  void Start() { pads_.Start(); }
  // Called when the window is shown, restored or exposed.
  void OnWindowShown(std::function<void()> shown) { window_shown_ = std::move(shown); }

  // Handles every pending event; true if there was any.
  bool PumpEvents();
  // Forgets the keys held and pressed, on the keyboard and the pads alike.
  void Flush();
  // A frame was presented: see KeyHitCount.
  void FramePresented() { asked_since_present_.fill(false); }

  // As Platform::KeyHitCount: a key asked again before the next present, with
  // no event pending, waits up to kIdleWaitMs for one instead of spinning.
  int KeyHitCount(int key);
  int KeyHeld(int key);

  // A loop that asks the same key twice between presents is waiting for input
  // (the display prompt): it waits this long for an event.
  static constexpr int kIdleWaitMs = 5;

 private:
  void HandleEvent(const SDL_Event& event);
  void PressKey(const SDL_Keysym& key);
  void ReleaseKey(const SDL_Keysym& key);

  input::KeyState keys_;
  std::function<void()> window_shown_;
  Gamepads pads_{keys_};
  // Keys asked about since the last present: asking again may wait for events.
  std::array<bool, 256> asked_since_present_{};
  // The code each key held was pressed as (0: none), by its position.
  std::array<int, SDL_NUM_SCANCODES> pressed_as_{};
};

}  // namespace sixshot::desktop
