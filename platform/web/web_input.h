// The page's keyboard, game controllers and touch controls as the game polls
// them, by the desktop's key codes: key events from the window, the Gamepad
// API's pads sampled once an animation frame with the desktop's mapping (d-pad
// and left stick the arrows, south button the space bar, Start Enter, Back
// Escape), and the page's touch controls (web_touch.h), which press and hold
// keys as the keyboard does. Leaving the page (another window or tab) lets go
// of every key, button and finger.
#pragma once

#include <emscripten/html5.h>

#include <array>
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/input/key_state.h"
#include "platform/input/pad_keys.h"
#include "platform/web/touch_keys.h"

namespace sixshot::web {

class WebInput {
 public:
  WebInput() = default;
  ~WebInput();
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  // Listens to the window's key, focus and visibility events and to the touch
  // controls. on_key_press runs inside each key press's or touch's own event,
  // where the page may start its sound.
  void Start(std::function<void()> on_key_press);
  // Reads the pads' buttons and sticks as they are now.
  void SamplePads();
  // Forgets the keys held and pressed, on the keyboard, the pads and the touch
  // controls alike.
  void Flush();

  int KeyHitCount(int key) { return keys_.TakeHits(key); }
  int KeyHeld(int key) { return keys_.Held(key) ? 1 : 0; }

 private:
  static constexpr int kMostPads = 4;
  static constexpr int kPadInputs = 7;  // the buttons PadKeys answers to

  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent* event, void* self);
  static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
  bool HandleKey(bool down, const EmscriptenKeyboardEvent& event);
  // The keyboard and the touch controls share the keyboard's hold on a key: it
  // is let go when neither holds it.
  void TouchKey(int key, bool down);
  bool KeyboardHolds(int key) const;

  input::KeyState keys_;
  input::PadKeys pads_{keys_};
  TouchKeys touch_{[this](int key, bool down) { TouchKey(key, down); }};
  std::function<void()> on_key_press_;
  // The code each key held was pressed as, by its place: a key is let go as
  // the key it was pressed as, even if the layout changed meanwhile.
  std::unordered_map<std::string, int> pressed_as_;
  struct PadSeen {
    bool connected = false;
    std::array<bool, kPadInputs> buttons{};
    int stick_x = 0;
    int stick_y = 0;
  };
  std::array<PadSeen, kMostPads> pads_seen_{};
};

}  // namespace sixshot::web
