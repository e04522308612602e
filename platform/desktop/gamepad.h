// Game controllers on SDL: opens every pad SDL knows as a game controller,
// whether plugged in before start or during play, closes it when unplugged,
// and hands its buttons and left stick to PadKeys.
#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "platform/input/key_state.h"
#include "platform/input/pad_keys.h"

namespace sixshot::desktop {

class Gamepads {
 public:
  explicit Gamepads(input::KeyState& keys) : pad_keys_(keys) {}
  ~Gamepads();
  Gamepads(const Gamepads&) = delete;
  Gamepads& operator=(const Gamepads&) = delete;

  // Starts SDL's game controller support; pads already plugged in arrive as
  // events. False when it cannot start: the game is then played without pads.
  bool Start();
  // Handles a controller event; false for any other event.
  bool HandleEvent(const SDL_Event& event);
  // The key state was flushed.
  void Flush() { pad_keys_.Flush(); }
  // The buttons that fire and start.
  void SetButtons(input::PadButton fire, input::PadButton start) {
    pad_keys_.SetButtons(fire, start);
  }
  // The button pressed last since last asked.
  std::optional<input::PadButton> TakePressed() { return pad_keys_.TakePressed(); }
  bool any_open() const { return !open_.empty(); }

 private:
  void Open(int device_index);
  void Close(SDL_JoystickID id);

  input::PadKeys pad_keys_;
  bool started_ = false;
  std::vector<SDL_GameController*> open_;
};

}  // namespace sixshot::desktop
