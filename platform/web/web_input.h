// The page's keyboard, game controllers and touch controls as the game polls
// them, by the desktop's key codes: key events from the window, the Gamepad
// API's pads sampled once an animation frame with the desktop's mapping (d-pad
// and left stick the arrows, south button the space bar, Start Enter, Back
// Escape), and the page's touch controls (web_touch.h), which press and hold
// keys as the keyboard does. Leaving the page (another window or tab) lets go
// of every key, button and finger.
//
// The key and touch events that come between two animation frames wait for
// the next one that runs game frames, and reach the game just before the last
// of them, the one that animation frame draws: so what a key does is in the
// very picture of the first game frame that reads it.
#pragma once

#include <emscripten/html5.h>

#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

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
  // An animation frame began at frame_ms (for measuring).
  void BeginAnimationFrame(double frame_ms) { frame_ms_ = frame_ms; }
  // The game frame about to run is the one this animation frame draws: the
  // key events that came since the last such frame reach the game, and the
  // pads are read as they are now.
  void BeginDrawnFrame();
  // Forgets the keys held and pressed, on the keyboard, the pads and the touch
  // controls alike, and the key events still waiting.
  void Flush();

  int KeyHitCount(int key) {
    NoteRead(key);
    return keys_.TakeHits(key);
  }
  int KeyHeld(int key) {
    NoteRead(key);
    return keys_.Held(key) ? 1 : 0;
  }

  // For measuring: the last key press a game frame has read, as the event's
  // time stamp, and the start of the animation frame in which it was read
  // (both on the page's clock, in ms; 0 before any).
  double last_read_press_ms() const { return last_read_press_ms_; }
  double last_press_read_at_ms() const { return last_press_read_at_ms_; }

 private:
  static constexpr int kMostPads = 4;
  static constexpr int kPadInputs = 15;  // the standard mapping's buttons SDL names

  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL OnFocus(int type, const EmscriptenFocusEvent* event, void* self);
  static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
  bool HandleKey(bool down, const EmscriptenKeyboardEvent& event);
  void SamplePads();
  void NoteRead(int key);
  // The keyboard and the touch controls share the keyboard's hold on a key: it
  // is let go when neither holds it.
  void TouchKey(int key, bool down);
  bool KeyboardHolds(int key) const;

  // A key event waiting for the next drawn game frame: a press (not the
  // keyboard's own repeats) or a release, from the keyboard (the key's place
  // and the game's code for it as the layout gave it then) or from the touch
  // controls (no place).
  struct KeyEvent {
    bool down;
    bool touch;
    std::string place;
    int key;
    double time_stamp_ms;
  };
  static constexpr size_t kMostWaiting = 256;
  std::vector<KeyEvent> waiting_;

  input::KeyState keys_;
  input::PadKeys pads_{keys_};
  TouchKeys touch_{[this](int key, bool down) { TouchKey(key, down); }};
  std::function<void()> on_key_press_;
  // The code each key held was pressed as, by its place: a key is let go as
  // the key it was pressed as, even if the layout changed meanwhile.
  std::unordered_map<std::string, int> pressed_as_;
  // The keys the touch controls hold, as far as the game has been told.
  std::unordered_set<int> touch_holds_;
  struct PadSeen {
    bool connected = false;
    std::array<bool, kPadInputs> buttons{};
    int stick_x = 0;
    int stick_y = 0;
  };
  std::array<PadSeen, kMostPads> pads_seen_{};

  // The press the game has not read yet, and the last one it has.
  int unread_key_ = 0;
  double unread_press_ms_ = 0.0;
  double frame_ms_ = 0.0;
  double last_read_press_ms_ = 0.0;
  double last_press_read_at_ms_ = 0.0;
};

}  // namespace sixshot::web
