#include "platform/input/pad_buttons.h"

#include <array>

namespace sixshot::input {
namespace {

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

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string_view PadButtonName(PadButton button) {
  return kNames[static_cast<size_t>(button)];
}

std::optional<PadButton> PadButtonNamed(std::string_view name) {
  for (size_t i = 0; i < kNames.size(); ++i) {
    const std::string_view known = kNames[i];
    if (known.size() != name.size()) continue;
    bool same = true;
    for (size_t c = 0; c < known.size() && same; ++c) same = known[c] == Lower(name[c]);
    if (same) return static_cast<PadButton>(i);
  }
  return std::nullopt;
}

}  // namespace sixshot::input
