// The keys a key on the keyboard holds once the player has chosen the keys of
// the six controls (platform/program_platform.h): the key of its own name (the
// letter the layout types, Escape, ...) unless that is one of the controls'
// game keys, and the game key of each control it was chosen for. So with
// fire on Z, Z holds the space bar's key (and its own Z), and the space bar
// holds only its spare code (program_keys::Spare), for the options screen.
// A pure unit the desktop and the web share.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/program_platform.h"

namespace sixshot::input {

// The codes one key holds: at most its own (or its spare) and one for each
// control.
struct HeldCodes {
  std::array<int, 7> codes{};
  int count = 0;
};

class KeyControls {
 public:
  void Set(const std::array<std::string, 6>& names) { names_ = names; }
  // `name` is the key's name (SDL's); `own` the code of its own name (0 for
  // none).
  HeldCodes CodesFor(std::string_view name, int own) const;

 private:
  std::array<std::string, 6> names_ = ControlChoice{}.keys;
};

}  // namespace sixshot::input
