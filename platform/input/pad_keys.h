// What the game controllers hold, as keys: the d-pad and the left stick are
// the arrow keys, Back is Escape, the fire button (the south face button
// unless the player chose another) the space bar and the start button (Start
// unless chosen otherwise) Enter and the pause key. Of the buttons the game
// does not take, the south button is Y and the east one N (the display
// prompt's answers), the north one the options key, the west one the best
// runs' key and the shoulders a playback's slower and faster (unless chosen
// to fire or start). Fed the pads' buttons
// and stick positions, it tells the key state whenever the pads' hold on a
// key changes. No SDL here, so the rules can be tested without a pad.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/input/key_state.h"
#include "platform/input/pad_buttons.h"
#include "platform/platform.h"

namespace sixshot::input {

enum class PadAxis { kLeftStickX, kLeftStickY };

// A stick position runs from -32768 (left, up) to 32767 (right, down). It
// steers once past kStickOn and lets go once back inside kStickOff: the gap
// keeps a stick resting near the edge of the dead zone from chattering.
constexpr int kStickOn = 12000;
constexpr int kStickOff = 8000;

class PadKeys {
 public:
  explicit PadKeys(KeyState& keys);

  // The buttons that fire and start (and pause). What the pads hold is let go,
  // and counts again once let go and pressed.
  void SetButtons(PadButton fire, PadButton start);

  // pad tells pads apart; a pad not seen before is added.
  void Button(int pad, PadButton button, bool down);
  void Axis(int pad, PadAxis axis, int position);
  // A pad unplugged lets go of everything it held.
  void RemovePad(int pad);
  // The key state was flushed: what the pads hold now is forgotten, and an
  // input held through the flush counts again only once it has been let go.
  void Flush();

  // The button pressed last since last asked, for choosing buttons.
  std::optional<PadButton> TakePressed();

 private:
  // Every input that can hold a key: the buttons, then four stick directions.
  static constexpr int kInputs = kPadButtons + 4;
  static constexpr int kMostCodes = 3;  // keys one input holds at most
  struct Pad {
    int id = 0;
    std::array<bool, kInputs> down{};
    std::array<bool, kInputs> forgotten{};  // held through a flush
  };

  Pad& PadFor(int id);
  void SetInput(Pad& pad, int input, bool down);
  void Update();

  KeyState& keys_;
  std::array<std::array<int, kMostCodes>, kInputs> codes_{};  // 0: none
  std::vector<Pad> pads_;
  std::array<bool, keys::kCodeCount> held_{};  // as last told to keys_
  std::optional<PadButton> pressed_;
};

}  // namespace sixshot::input
