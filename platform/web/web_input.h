// The page's keyboard, game controllers and touch controls as the game polls
// them, by the desktop's key codes: key events from the window, the Gamepad
// API's pads sampled once an animation frame with the desktop's mapping (d-pad
// and left stick the arrows, south button the space bar, Start Enter, Back
// Escape), and the page's touch controls (web_touch.h), which press and hold
// keys as the keyboard does. The keys and pad buttons the player chose for
// the controls hold the controls' keys (platform/input/key_controls.h). Leaving
// the page (another window or tab) lets go of every key, button and finger.
// Clicks and taps on the canvas are kept as points of the game's picture.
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
#include <utility>
#include <vector>

#include "platform/input/key_controls.h"
#include "platform/input/key_state.h"
#include "platform/input/pad_keys.h"
#include "platform/program_platform.h"
#include "platform/web/touch_keys.h"

namespace sixshot::web {

class WebInput {
 public:
  WebInput() = default;
  ~WebInput();
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  // Listens to the window's key, focus and visibility events, the canvas's
  // clicks and the touch controls. on_key_press runs inside each key press's
  // or touch's own event, where the page may start its sound. The game's
  // picture is picture_width by picture_height, shown in the canvas with its
  // aspect kept.
  void Start(std::function<void()> on_key_press, int picture_width, int picture_height);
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

  // The player's keys and buttons from now on; what is held is let go.
  void SetControls(const ControlChoice& choice);
  // The name of the key, and of the pad button, pressed last since asked.
  std::string TakePressedKey() { return std::exchange(pressed_name_, std::string()); }
  std::string TakePressedPadButton();
  bool PadConnected() const;
  // True once after each time the page lost the focus or was hidden.
  bool TakeFocusLost() { return std::exchange(focus_lost_, false); }
  // Clicks and taps on the canvas since asked, on the game's picture.
  std::vector<PicturePoint> TakeTaps() { return std::exchange(taps_, {}); }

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
  static EM_BOOL OnClick(int type, const EmscriptenMouseEvent* event, void* self);
  bool HandleKey(bool down, const EmscriptenKeyboardEvent& event);
  void SamplePads();
  void NoteRead(int key);
  // The keyboard and the touch controls share the keyboard's hold on a key: it
  // is let go when neither holds it.
  void TouchKey(int key, bool down);
  bool KeyboardHolds(int key) const;

  // A key event waiting for the next drawn game frame: a press (not the
  // keyboard's own repeats) or a release, from the keyboard (the key's place,
  // the game's code for it and its name as the layout gave them then) or from
  // the touch controls (no place).
  struct KeyEvent {
    bool down;
    bool touch;
    std::string place;
    int key;
    std::string name;
    double time_stamp_ms;
  };
  void PressKey(const KeyEvent& event);
  void ReleaseKey(const KeyEvent& event);
  void LetGo(int key);
  static constexpr size_t kMostWaiting = 256;
  std::vector<KeyEvent> waiting_;

  input::KeyState keys_;
  input::KeyControls controls_;
  input::PadKeys pads_{keys_};
  TouchKeys touch_{[this](int key, bool down) { TouchKey(key, down); }};
  std::function<void()> on_key_press_;
  // The codes each key held was pressed as, by its place: a key is let go as
  // the keys it was pressed as, even if the layout or the controls changed
  // meanwhile.
  std::unordered_map<std::string, input::HeldCodes> pressed_as_;
  // The keys the touch controls hold, as far as the game has been told.
  std::unordered_set<int> touch_holds_;
  struct PadSeen {
    bool connected = false;
    std::array<bool, kPadInputs> buttons{};
    int stick_x = 0;
    int stick_y = 0;
  };
  std::array<PadSeen, kMostPads> pads_seen_{};
  std::string pressed_name_;
  bool focus_lost_ = false;
  std::vector<PicturePoint> taps_;
  int picture_width_ = 0;
  int picture_height_ = 0;

  // The press the game has not read yet, and the last one it has.
  int unread_key_ = 0;
  double unread_press_ms_ = 0.0;
  double frame_ms_ = 0.0;
  double last_read_press_ms_ = 0.0;
  double last_press_read_at_ms_ = 0.0;
};

}  // namespace sixshot::web
