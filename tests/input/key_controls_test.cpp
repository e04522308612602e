// The keys a keyboard key holds once the player has chosen the controls'
// keys: its own unless that is a control's game key (then its spare code, for
// the options screen), and its controls'.
#include "platform/input/key_controls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sixshot::input {
namespace {

std::vector<int> Codes(const KeyControls& controls, const std::string& name, int own) {
  const HeldCodes held = controls.CodesFor(name, own);
  return {held.codes.begin(), held.codes.begin() + held.count};
}

TEST(KeyControls, AKeyHoldsItsOwnCodeAndItsControlsButNoControlsOwnCode) {
  KeyControls defaults;
  KeyControls moved;
  // Fire on Z, start on the space bar, left on the left shift key.
  moved.Set({"Left Shift", "Right", "Up", "Down", "Z", "Space"});
  const struct {
    const char* name;
    const KeyControls& controls;
    std::string key;
    int own;
    std::vector<int> want;
  } cases[] = {
      {"the space bar fires by default", defaults, "Space", keys::kSpace, {keys::kSpace}},
      {"Return starts", defaults, "Return", keys::kEnter, {keys::kEnter}},
      {"a letter is itself", defaults, "Z", 'Z', {'Z'}},
      {"Escape is itself", defaults, "Escape", keys::kEscape, {keys::kEscape}},
      {"any case", defaults, "space", keys::kSpace, {keys::kSpace}},
      {"a key with no code of its own", defaults, "Left Shift", 0, {}},
      {"Z fires, and is still Z", moved, "Z", 'Z', {keys::kSpace, 'Z'}},
      {"the space bar starts instead",
       moved,
       "Space",
       keys::kSpace,
       {keys::kEnter, program_keys::Spare(keys::kSpace)}},
      {"Return is only its spare",
       moved,
       "Return",
       keys::kEnter,
       {program_keys::Spare(keys::kEnter)}},
      {"the left arrow steers no more",
       moved,
       "Left",
       keys::kLeft,
       {program_keys::Spare(keys::kLeft)}},
      {"the left shift key steers", moved, "Left Shift", 0, {keys::kLeft}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Codes(c.controls, c.key, c.own), c.want);
  }
}

TEST(KeyControls, AKeyChosenForTwoControlsHoldsBoth) {
  KeyControls controls;
  controls.Set({"Left", "Right", "Up", "Down", "Space", "Space"});
  EXPECT_EQ(Codes(controls, "Space", keys::kSpace), (std::vector<int>{keys::kSpace, keys::kEnter}));
  EXPECT_EQ(Codes(controls, "Return", keys::kEnter),
            (std::vector<int>{program_keys::Spare(keys::kEnter)}));
}

}  // namespace
}  // namespace sixshot::input
