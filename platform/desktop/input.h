// The desktop's keyboard and game controllers through SDL's events, as the
// game polls them by virtual-key code, with the keys and buttons the player
// chose for the controls (platform/input/key_controls.h, pad_keys.h).
// Switching windows forgets every key. A key is let go as the keys it was
// pressed as, even if the layout or the choice changed meanwhile.
#pragma once

#include <SDL.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/desktop/gamepad.h"
#include "platform/input/key_controls.h"
#include "platform/input/key_state.h"
#include "platform/program_platform.h"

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

  // The player's keys and buttons from now on; what is held is let go.
  void SetControls(const ControlChoice& choice);
  // The name of the key, and the pad button, pressed last since asked.
  std::string TakePressedKey() { return std::exchange(pressed_name_, std::string()); }
  std::string TakePressedPadButton();
  bool PadConnected() const { return pads_.any_open(); }
  // True once after each time the window lost the focus.
  bool TakeFocusLost() { return std::exchange(focus_lost_, false); }
  // Left clicks and taps since asked: where in the window, and its size then.
  struct Click {
    int x, y, window_width, window_height;
  };
  std::vector<Click> TakeClicks() { return std::exchange(clicks_, {}); }

  // A loop that asks the same key twice between presents is waiting for input
  // (the display prompt): it waits this long for an event.
  static constexpr int kIdleWaitMs = 5;

 private:
  void HandleEvent(const SDL_Event& event);
  void PressKey(const SDL_Keysym& key);
  void ReleaseKey(const SDL_Keysym& key);

  void AddClick(const SDL_MouseButtonEvent& button);

  input::KeyState keys_;
  input::KeyControls controls_;
  std::function<void()> window_shown_;
  Gamepads pads_{keys_};
  // Keys asked about since the last present: asking again may wait for events.
  std::array<bool, 256> asked_since_present_{};
  // The codes each key held was pressed as (none: not held), by its position.
  std::array<input::HeldCodes, SDL_NUM_SCANCODES> pressed_as_{};
  std::string pressed_name_;
  bool focus_lost_ = false;
  std::vector<Click> clicks_;
};

}  // namespace sixshot::desktop
