#include "platform/input/pad_keys.h"

#include "platform/platform.h"

namespace sixshot::input {
namespace {

// The stick directions follow the buttons in the input numbering.
constexpr int kStickLeft = 7;
constexpr int kStickRight = 8;
constexpr int kStickUp = 9;
constexpr int kStickDown = 10;

constexpr std::array<int, 7> kPadKey = {keys::kUp,    keys::kDown,  keys::kLeft,  keys::kRight,
                                        keys::kSpace, keys::kEnter, keys::kEscape};
// The key each input holds, as a place in kPadKey: the buttons in PadButton's
// order, then the stick's left, right, up and down.
constexpr std::array<int, 11> kInputKey = {0, 1, 2, 3, 4, 5, 6, 2, 3, 0, 1};

}  // namespace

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
  SetInput(PadFor(pad), int(button), down);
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
}

void PadKeys::Update() {
  // Several inputs share a key (the d-pad and the stick, or two pads): the
  // key is held while any of them holds it.
  std::array<bool, kKeys> held{};
  for (const Pad& pad : pads_) {
    for (size_t input = 0; input < kInputs; ++input) {
      if (pad.down[input] && !pad.forgotten[input]) held[size_t(kInputKey[input])] = true;
    }
  }
  for (size_t key = 0; key < kKeys; ++key) {
    if (held[key] != held_[key]) keys_.SetPadHeld(kPadKey[key], held[key]);
  }
  held_ = held;
}

}  // namespace sixshot::input
