#include "platform/desktop/input.h"

#include "platform/desktop/key_map.h"
#include "platform/input/pad_buttons.h"

namespace sixshot::desktop {
namespace {

bool KnownKey(int key) {
  return key >= 0 && key < keys::kCodeCount;
}

bool KnownScancode(SDL_Scancode scancode) {
  const int code = static_cast<int>(scancode);
  return code >= 0 && code < SDL_NUM_SCANCODES;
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
      if (event.key.repeat == 0) PressKey(event.key.keysym);
      break;
    case SDL_KEYUP:
      ReleaseKey(event.key.keysym);
      break;
    case SDL_WINDOWEVENT:
      // Switching away from the game and back forgets every key, the pads'
      // included; the music plays on. A close request (the close box,
      // Alt+F4) is not acted on: Escape is the way out.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
          event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        Flush();
      }
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focus_lost_ = true;
      if ((event.window.event == SDL_WINDOWEVENT_SHOWN ||
           event.window.event == SDL_WINDOWEVENT_EXPOSED ||
           event.window.event == SDL_WINDOWEVENT_RESTORED) &&
          window_shown_) {
        window_shown_();
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT) AddClick(event.button);
      break;
    default:
      break;  // SDL_QUIT included
  }
}

void Input::AddClick(const SDL_MouseButtonEvent& button) {
  // A few clicks between two asks are plenty; a stuck button is not a flood.
  constexpr size_t kMostClicks = 16;
  SDL_Window* window = SDL_GetWindowFromID(button.windowID);
  if (window == nullptr || clicks_.size() >= kMostClicks) return;
  int width = 0, height = 0;
  SDL_GetWindowSize(window, &width, &height);
  clicks_.push_back({button.x, button.y, width, height});
}

void Input::PressKey(const SDL_Keysym& key) {
  const std::string name = KeyNameFor(key);
  const input::HeldCodes codes = controls_.CodesFor(name, VirtualKeyFor(key));
  if (KnownScancode(key.scancode)) pressed_as_[size_t(key.scancode)] = codes;
  for (int i = 0; i < codes.count; ++i) keys_.Press(codes.codes[size_t(i)]);
  if (!name.empty()) pressed_name_ = name;
}

void Input::ReleaseKey(const SDL_Keysym& key) {
  // Let go as the keys it was pressed as, whatever the layout is now.
  input::HeldCodes codes;
  if (KnownScancode(key.scancode)) codes = std::exchange(pressed_as_[size_t(key.scancode)], {});
  for (int i = 0; i < codes.count; ++i) keys_.Release(codes.codes[size_t(i)]);
}

void Input::Flush() {
  pressed_as_.fill({});
  keys_.Flush();
  pads_.Flush();
  pressed_name_.clear();
}

void Input::SetControls(const ControlChoice& choice) {
  // Keys held are let go: what they hold changes.
  for (input::HeldCodes& codes : pressed_as_) {
    for (int i = 0; i < codes.count; ++i) keys_.Release(codes.codes[size_t(i)]);
    codes = {};
  }
  controls_.Set(choice.keys);
  const auto fire = input::PadButtonNamed(choice.pad_fire);
  const auto start = input::PadButtonNamed(choice.pad_start);
  pads_.SetButtons(fire.value_or(input::PadButton::kA), start.value_or(input::PadButton::kStart));
}

std::string Input::TakePressedPadButton() {
  PumpEvents();
  const auto button = pads_.TakePressed();
  return button ? std::string(input::PadButtonName(*button)) : std::string();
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
