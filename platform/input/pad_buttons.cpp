/*
 * Maps each PadButton to its SDL name and back, through one table indexed by the enumerator's
 * value.
 */
#include "platform/input/pad_buttons.h"

#include <array>

#include "platform/input/any_case.h"

namespace sixshot::input {
namespace {

// The order here must match PadButton exactly, since the index is the enumerator's value; there is
// one name for each of the 21 enumerators.
constexpr std::array<std::string_view, kPadButtons> kNames = {"a",
                                                              "b",
                                                              "x",
                                                              "y",
                                                              "back",
                                                              "guide",
                                                              "start",
                                                              "leftstick",
                                                              "rightstick",
                                                              "leftshoulder",
                                                              "rightshoulder",
                                                              "dpup",
                                                              "dpdown",
                                                              "dpleft",
                                                              "dpright",
                                                              "misc1",
                                                              "paddle1",
                                                              "paddle2",
                                                              "paddle3",
                                                              "paddle4",
                                                              "touchpad"};

}  // namespace

std::string_view PadButtonName(PadButton button) {
  // button must be one of PadButton's enumerators.
  return kNames[static_cast<size_t>(button)];
}

std::optional<PadButton> PadButtonNamed(std::string_view name) {
  // A linear search that returns the first entry equal in length and in letters, ignoring ASCII
  // case. So "DPUP" gives kDpadUp, while "dp" or an empty name gives none.
  for (size_t i = 0; i < kNames.size(); ++i) {
    if (SameInAnyCase(kNames[i], name)) return static_cast<PadButton>(i);
  }
  return std::nullopt;
}

}  // namespace sixshot::input
