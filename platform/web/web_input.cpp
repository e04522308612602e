#include "platform/web/web_input.h"

#include <cmath>
#include <cstring>

#include "platform/web/key_names.h"
#include "platform/web/web_touch.h"

namespace sixshot::web {
namespace {

// The window as html5.h names it: a pointer that is no constant expression.
const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

// The Gamepad API's standard mapping: where each button SDL names sits (the
// triggers, 6 and 7, are axes to SDL and pick nothing here).
struct StandardButton {
  int at;
  input::PadButton button;
};
constexpr std::array<StandardButton, 15> kStandardButtons = {{
    {0, input::PadButton::kA},
    {1, input::PadButton::kB},
    {2, input::PadButton::kX},
    {3, input::PadButton::kY},
    {4, input::PadButton::kLeftShoulder},
    {5, input::PadButton::kRightShoulder},
    {8, input::PadButton::kBack},
    {9, input::PadButton::kStart},
    {10, input::PadButton::kLeftStick},
    {11, input::PadButton::kRightStick},
    {12, input::PadButton::kDpadUp},
    {13, input::PadButton::kDpadDown},
    {14, input::PadButton::kDpadLeft},
    {15, input::PadButton::kDpadRight},
    {16, input::PadButton::kGuide},
}};
// A stick axis of -1 to 1 as the desktop's -32768 to 32767.
int StickPosition(double axis) {
  const double clamped = axis < -1.0 ? -1.0 : (axis > 1.0 ? 1.0 : axis);
  return static_cast<int>(std::lround(clamped * 32767.0));
}

}  // namespace

WebInput::~WebInput() {
  ListenToTouch(nullptr);
}

void WebInput::Start(std::function<void()> on_key_press) {
  on_key_press_ = std::move(on_key_press);
  ListenToTouch(&touch_);
  emscripten_set_keydown_callback(kWindow, this, EM_TRUE, &WebInput::OnKey);
  emscripten_set_keyup_callback(kWindow, this, EM_TRUE, &WebInput::OnKey);
  emscripten_set_blur_callback(kWindow, this, EM_TRUE, &WebInput::OnFocus);
  emscripten_set_focus_callback(kWindow, this, EM_TRUE, &WebInput::OnFocus);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, &WebInput::OnVisibility);
}

EM_BOOL WebInput::OnKey(int type, const EmscriptenKeyboardEvent* event, void* self) {
  return static_cast<WebInput*>(self)->HandleKey(type == EMSCRIPTEN_EVENT_KEYDOWN, *event);
}

EM_BOOL WebInput::OnFocus(int, const EmscriptenFocusEvent*, void* self) {
  static_cast<WebInput*>(self)->Flush();
  return EM_FALSE;
}

EM_BOOL WebInput::OnVisibility(int, const EmscriptenVisibilityChangeEvent*, void* self) {
  static_cast<WebInput*>(self)->Flush();
  return EM_FALSE;
}

// Returns whether the page's own handling of the key is prevented.
bool WebInput::HandleKey(bool down, const EmscriptenKeyboardEvent& event) {
  const int key = KeyCodeFor(event.key, event.code);
  if (down && on_key_press_) on_key_press_();
  // Auto-repeat is not a press; a repeat of a key pressed before a flush is
  // not one either.
  // (A game that has stopped runs no frames: what it would never read is not
  // kept past a bound.)
  if ((!down || (!event.repeat && key != 0)) && waiting_.size() < kMostWaiting) {
    waiting_.push_back({down, false, event.code, key, event.timestamp});
  }
  // A key let go is let go as what it was pressed as, which decides too
  // whether the page may act on it.
  if (!down) {
    const auto held = pressed_as_.find(event.code);
    if (held != pressed_as_.end()) return ScrollsPage(held->second);
  }
  return ScrollsPage(key);
}

void WebInput::TouchKey(int key, bool down) {
  if (down && on_key_press_) on_key_press_();
  if (waiting_.size() < kMostWaiting) waiting_.push_back({down, true, std::string(), key, 0.0});
}

void WebInput::BeginDrawnFrame() {
  for (const KeyEvent& event : waiting_) {
    if (event.down) {
      keys_.Press(event.key);
      if (event.touch) {
        touch_holds_.insert(event.key);
        continue;
      }
      pressed_as_[event.place] = event.key;
      unread_key_ = event.key;
      unread_press_ms_ = event.time_stamp_ms;
      continue;
    }
    int key = event.key;
    if (event.touch) {
      touch_holds_.erase(key);
    } else {
      const auto held = pressed_as_.find(event.place);
      if (held == pressed_as_.end()) continue;
      key = held->second;
      pressed_as_.erase(held);
      if (touch_holds_.count(key) != 0) continue;
    }
    if (!KeyboardHolds(key)) keys_.Release(key);
  }
  waiting_.clear();
  SamplePads();
}

void WebInput::NoteRead(int key) {
  if (unread_key_ == 0 || key != unread_key_) return;
  last_read_press_ms_ = unread_press_ms_;
  last_press_read_at_ms_ = frame_ms_;
  unread_key_ = 0;
}

bool WebInput::KeyboardHolds(int key) const {
  for (const auto& [place, held] : pressed_as_) {
    if (held == key) return true;
  }
  return false;
}

void WebInput::Flush() {
  keys_.Flush();
  pads_.Flush();
  touch_.Flush();
  pressed_as_.clear();
  touch_holds_.clear();
  waiting_.clear();
  unread_key_ = 0;
}

void WebInput::SamplePads() {
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
  const int count = emscripten_get_num_gamepads();
  for (int index = 0; index < kMostPads; ++index) {
    PadSeen& seen = pads_seen_[size_t(index)];
    EmscriptenGamepadEvent pad{};
    const bool present = index < count &&
                         emscripten_get_gamepad_status(index, &pad) == EMSCRIPTEN_RESULT_SUCCESS &&
                         pad.connected;
    // Only pads the browser maps to the standard layout have their buttons
    // where the table above says.
    const bool usable = present && std::strcmp(pad.mapping, "standard") == 0;
    if (!usable) {
      if (seen.connected) pads_.RemovePad(index);
      seen = PadSeen{};
      continue;
    }
    seen.connected = true;
    static_assert(kStandardButtons.size() == kPadInputs);
    for (size_t b = 0; b < kStandardButtons.size(); ++b) {
      const int at = kStandardButtons[b].at;
      const bool down = at < pad.numButtons && pad.digitalButton[at] != 0;
      if (down != seen.buttons[b]) {
        seen.buttons[b] = down;
        pads_.Button(index, kStandardButtons[b].button, down);
      }
    }
    const int x = pad.numAxes > 0 ? StickPosition(pad.axis[0]) : 0;
    const int y = pad.numAxes > 1 ? StickPosition(pad.axis[1]) : 0;
    if (x != seen.stick_x) pads_.Axis(index, input::PadAxis::kLeftStickX, x);
    if (y != seen.stick_y) pads_.Axis(index, input::PadAxis::kLeftStickY, y);
    seen.stick_x = x;
    seen.stick_y = y;
  }
}

}  // namespace sixshot::web
