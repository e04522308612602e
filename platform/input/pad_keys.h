// What the game controllers hold, as keys: the d-pad and the left stick are
// the arrow keys, the south face button the space bar, Start is Enter and
// Back is Escape. Fed the pads' buttons and stick positions, it tells the key
// state whenever the pads' hold on a key changes. No SDL here, so the rules
// can be tested without a pad.
#pragma once

#include <array>
#include <vector>

#include "platform/input/key_state.h"

namespace sixshot::input {

// The pad buttons the game answers to; any other button is ignored.
enum class PadButton { kDpadUp, kDpadDown, kDpadLeft, kDpadRight, kSouth, kStart, kBack };
enum class PadAxis { kLeftStickX, kLeftStickY };

// A stick position runs from -32768 (left, up) to 32767 (right, down). It
// steers once past kStickOn and lets go once back inside kStickOff: the gap
// keeps a stick resting near the edge of the dead zone from chattering.
constexpr int kStickOn = 12000;
constexpr int kStickOff = 8000;

class PadKeys {
 public:
  explicit PadKeys(KeyState& keys) : keys_(keys) {}

  // pad tells pads apart; a pad not seen before is added.
  void Button(int pad, PadButton button, bool down);
  void Axis(int pad, PadAxis axis, int position);
  // A pad unplugged lets go of everything it held.
  void RemovePad(int pad);
  // The key state was flushed: what the pads hold now is forgotten, and an
  // input held through the flush counts again only once it has been let go.
  void Flush();

 private:
  // Every input that can hold a key: the buttons, then four stick directions.
  static constexpr int kInputs = 11;
  static constexpr int kKeys = 7;  // the keys they hold
  struct Pad {
    int id = 0;
    std::array<bool, kInputs> down{};
    std::array<bool, kInputs> forgotten{};  // held through a flush
  };

  Pad& PadFor(int id);
  void SetInput(Pad& pad, int input, bool down);
  void Update();

  KeyState& keys_;
  std::vector<Pad> pads_;
  std::array<bool, kKeys> held_{};  // as last told to keys_
};

}  // namespace sixshot::input
