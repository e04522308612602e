#include "platform/input/pad_keys.h"

#include "platform/program_platform.h"

namespace sixshot::input {
namespace {

// The stick directions follow the buttons in the input numbering.
constexpr int kStickLeft = kPadButtons;
constexpr int kStickRight = kPadButtons + 1;
constexpr int kStickUp = kPadButtons + 2;
constexpr int kStickDown = kPadButtons + 3;

constexpr int Input(PadButton button) {
  return static_cast<int>(button);
}

}  // namespace

PadKeys::PadKeys(KeyState& keys) : keys_(keys) {
  SetButtons(PadButton::kA, PadButton::kStart);
}

void PadKeys::SetButtons(PadButton fire, PadButton start) {
  codes_ = {};
  auto hold = [this](int input, int key) {
    for (int& code : codes_[size_t(input)]) {
      if (code == 0) {
        code = key;
        return;
      }
    }
  };
  hold(Input(PadButton::kDpadUp), keys::kUp);
  hold(Input(PadButton::kDpadDown), keys::kDown);
  hold(Input(PadButton::kDpadLeft), keys::kLeft);
  hold(Input(PadButton::kDpadRight), keys::kRight);
  hold(kStickLeft, keys::kLeft);
  hold(kStickRight, keys::kRight);
  hold(kStickUp, keys::kUp);
  hold(kStickDown, keys::kDown);
  hold(Input(PadButton::kBack), keys::kEscape);
  hold(Input(PadButton::kA), keys::kY);
  hold(Input(PadButton::kB), keys::kN);
  hold(Input(PadButton::kY), program_keys::kOptions);
  // The west button and the shoulders are the program's own unless chosen to
  // fire or start: the button that starts a game never opens the table too.
  auto spare = [&](PadButton button, int key) {
    if (button != fire && button != start) hold(Input(button), key);
  };
  spare(PadButton::kX, program_keys::kRuns);
  spare(PadButton::kLeftShoulder, program_keys::kSlower);
  spare(PadButton::kRightShoulder, program_keys::kFaster);
  hold(Input(fire), keys::kSpace);
  hold(Input(start), keys::kEnter);
  hold(Input(start), program_keys::kPause);
  // What is held now is let go, and counts again once let go and pressed.
  for (Pad& pad : pads_) pad.forgotten = pad.down;
  pressed_.reset();
  Update();
}

PadKeys::Pad& PadKeys::PadFor(int id) {
  for (Pad& pad : pads_) {
    if (pad.id == id) return pad;
  }
  pads_.push_back(Pad{id, {}, {}});
  return pads_.back();
}

void PadKeys::SetInput(Pad& pad, int input, bool down) {
  pad.down[size_t(input)] = down;
  if (!down) pad.forgotten[size_t(input)] = false;
}

void PadKeys::Button(int pad, PadButton button, bool down) {
  const int input = Input(button);
  if (input < 0 || input >= kPadButtons) return;
  Pad& p = PadFor(pad);
  if (down && !p.down[size_t(input)]) pressed_ = button;
  SetInput(p, input, down);
  Update();
}

void PadKeys::Axis(int pad, PadAxis axis, int position) {
  Pad& p = PadFor(pad);
  const int negative = axis == PadAxis::kLeftStickX ? kStickLeft : kStickUp;
  const int positive = axis == PadAxis::kLeftStickX ? kStickRight : kStickDown;
  // Past kStickOn one way; held until back inside kStickOff.
  auto steer = [&](int input, bool beyond_on, bool beyond_off) {
    const bool was = p.down[size_t(input)];
    SetInput(p, input, was ? beyond_off : beyond_on);
  };
  steer(negative, position <= -kStickOn, position <= -kStickOff);
  steer(positive, position >= kStickOn, position >= kStickOff);
  Update();
}

void PadKeys::RemovePad(int pad) {
  std::erase_if(pads_, [pad](const Pad& p) { return p.id == pad; });
  Update();
}

void PadKeys::Flush() {
  for (Pad& pad : pads_) pad.forgotten = pad.down;
  held_.fill(false);
  pressed_.reset();
}

std::optional<PadButton> PadKeys::TakePressed() {
  const std::optional<PadButton> pressed = pressed_;
  pressed_.reset();
  return pressed;
}

void PadKeys::Update() {
  // Several inputs share a key (the d-pad and the stick, or two pads): the
  // key is held while any of them holds it.
  std::array<bool, keys::kCodeCount> held{};
  for (const Pad& pad : pads_) {
    for (size_t input = 0; input < kInputs; ++input) {
      if (!pad.down[input] || pad.forgotten[input]) continue;
      for (const int code : codes_[input]) {
        if (code != 0) held[size_t(code)] = true;
      }
    }
  }
  for (size_t key = 0; key < held.size(); ++key) {
    if (held[key] != held_[key]) keys_.SetPadHeld(int(key), held[key]);
  }
  held_ = held;
}

}  // namespace sixshot::input
