#include "platform/web/web_input.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/input/pad_buttons.h"
#include "platform/web/key_names.h"
#include "platform/web/web_touch.h"

namespace sixshot::web {
namespace {

// The window as html5.h names it: a pointer that is no constant expression.
const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;
constexpr const char* kCanvas = "#canvas";
// A few taps between two asks are plenty; a stuck button is not a flood.
constexpr size_t kMostTaps = 16;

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

bool IsControlKey(int key) {
  return std::find(kControlKeys.begin(), kControlKeys.end(), key) != kControlKeys.end();
}

}  // namespace

WebInput::~WebInput() {
  ListenToTouch(nullptr);
}

void WebInput::Start(std::function<void()> on_key_press, int picture_width, int picture_height) {
  on_key_press_ = std::move(on_key_press);
  picture_width_ = picture_width;
  picture_height_ = picture_height;
  emscripten_set_click_callback(kCanvas, this, EM_FALSE, &WebInput::OnClick);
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

EM_BOOL WebInput::OnFocus(int type, const EmscriptenFocusEvent* event, void* self) {
  auto& input = *static_cast<WebInput*>(self);
  input.Flush();
  // The window's own blur is the page losing the focus; a button of the page
  // letting go of it (caught on its way down to the button) is not.
  if (type == EMSCRIPTEN_EVENT_BLUR && std::strcmp(event->nodeName, "#window") == 0) {
    input.focus_lost_ = true;
  }
  return EM_FALSE;
}

EM_BOOL WebInput::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  auto& input = *static_cast<WebInput*>(self);
  input.Flush();
  if (event->hidden) input.focus_lost_ = true;
  return EM_FALSE;
}

EM_BOOL WebInput::OnClick(int, const EmscriptenMouseEvent* event, void* self) {
  auto& input = *static_cast<WebInput*>(self);
  double width = 0.0, height = 0.0;
  emscripten_get_element_css_size(kCanvas, &width, &height);
  if (input.picture_width_ < 1 || input.picture_height_ < 1 || width <= 0.0 || height <= 0.0 ||
      input.taps_.size() >= kMostTaps) {
    return EM_FALSE;
  }
  // The picture keeps its aspect in the middle of the canvas, black around it.
  const double scale = std::min(width / input.picture_width_, height / input.picture_height_);
  const double left = (width - input.picture_width_ * scale) / 2.0;
  const double top = (height - input.picture_height_ * scale) / 2.0;
  input.taps_.push_back({static_cast<float>((double(event->targetX) - left) / scale),
                         static_cast<float>((double(event->targetY) - top) / scale)});
  return EM_FALSE;
}

// Returns whether the page's own handling of the key is prevented.
bool WebInput::HandleKey(bool down, const EmscriptenKeyboardEvent& event) {
  const int key = KeyCodeFor(event.key, event.code);
  std::string name = KeyNameFor(event.key, event.code);
  if (down && on_key_press_) on_key_press_();
  // The page keeps a key from scrolling, and one chosen for a control that is
  // not one of the game's own keys from doing what the page does with it (Tab
  // moving the focus).
  const input::HeldCodes codes = controls_.CodesFor(name, key);
  bool keep_from_page = ScrollsPage(key);
  for (int i = 0; i < codes.count && !IsControlKey(key); ++i) {
    keep_from_page = keep_from_page || IsControlKey(codes.codes[size_t(i)]);
  }
  // Auto-repeat is not a press; a repeat of a key pressed before a flush is
  // not one either.
  // (A game that has stopped runs no frames: what it would never read is not
  // kept past a bound.)
  const bool known = key != 0 || !name.empty();
  if ((!down || (!event.repeat && known)) && waiting_.size() < kMostWaiting) {
    waiting_.push_back({down, false, event.code, key, std::move(name), event.timestamp});
  }
  return keep_from_page;
}

void WebInput::TouchKey(int key, bool down) {
  if (down && on_key_press_) on_key_press_();
  if (waiting_.size() < kMostWaiting) {
    waiting_.push_back({down, true, std::string(), key, std::string(), 0.0});
  }
}

void WebInput::BeginDrawnFrame() {
  for (const KeyEvent& event : waiting_) {
    if (event.down) {
      PressKey(event);
    } else {
      ReleaseKey(event);
    }
  }
  waiting_.clear();
  SamplePads();
}

void WebInput::PressKey(const KeyEvent& event) {
  if (event.touch) {
    keys_.Press(event.key);
    touch_holds_.insert(event.key);
    return;
  }
  // The keys it holds as the controls are now: the key of its own name, or
  // its spare, and each control it was chosen for.
  const input::HeldCodes codes = controls_.CodesFor(event.name, event.key);
  if (const auto held = pressed_as_.find(event.place); held != pressed_as_.end()) {
    // Pressed again without a release between (lost to a flush, say).
    const input::HeldCodes before = held->second;
    pressed_as_.erase(held);
    for (int i = 0; i < before.count; ++i) LetGo(before.codes[size_t(i)]);
  }
  for (int i = 0; i < codes.count; ++i) keys_.Press(codes.codes[size_t(i)]);
  pressed_as_[event.place] = codes;
  if (!event.name.empty()) pressed_name_ = event.name;
  if (codes.count > 0) {
    unread_key_ = codes.codes[0];
    unread_press_ms_ = event.time_stamp_ms;
  }
}

void WebInput::ReleaseKey(const KeyEvent& event) {
  if (event.touch) {
    touch_holds_.erase(event.key);
    if (!KeyboardHolds(event.key)) keys_.Release(event.key);
    return;
  }
  const auto held = pressed_as_.find(event.place);
  if (held == pressed_as_.end()) return;
  const input::HeldCodes codes = held->second;
  pressed_as_.erase(held);
  for (int i = 0; i < codes.count; ++i) LetGo(codes.codes[size_t(i)]);
}

// A key the keyboard let go of stays down while a touch control or another
// key holds it.
void WebInput::LetGo(int key) {
  if (touch_holds_.count(key) == 0 && !KeyboardHolds(key)) keys_.Release(key);
}

void WebInput::SetControls(const ControlChoice& choice) {
  // Keys held are let go: what they hold changes.
  std::vector<input::HeldCodes> held;
  for (const auto& [place, codes] : pressed_as_) held.push_back(codes);
  pressed_as_.clear();
  for (const input::HeldCodes& codes : held) {
    for (int i = 0; i < codes.count; ++i) LetGo(codes.codes[size_t(i)]);
  }
  controls_.Set(choice.keys);
  const auto fire = input::PadButtonNamed(choice.pad_fire);
  const auto start = input::PadButtonNamed(choice.pad_start);
  pads_.SetButtons(fire.value_or(input::PadButton::kA), start.value_or(input::PadButton::kStart));
}

std::string WebInput::TakePressedPadButton() {
  const auto button = pads_.TakePressed();
  return button ? std::string(input::PadButtonName(*button)) : std::string();
}

bool WebInput::PadConnected() const {
  return std::any_of(pads_seen_.begin(), pads_seen_.end(),
                     [](const PadSeen& pad) { return pad.connected; });
}

void WebInput::NoteRead(int key) {
  if (unread_key_ == 0 || key != unread_key_) return;
  last_read_press_ms_ = unread_press_ms_;
  last_press_read_at_ms_ = frame_ms_;
  unread_key_ = 0;
}

bool WebInput::KeyboardHolds(int key) const {
  for (const auto& [place, held] : pressed_as_) {
    for (int i = 0; i < held.count; ++i) {
      if (held.codes[size_t(i)] == key) return true;
    }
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
  pressed_name_.clear();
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
