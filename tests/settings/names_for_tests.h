// A few of SDL's key and game controller button names, as a platform's name
// rules give them, for the tests of the settings without SDL.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "settings/setting_table.h"

namespace sixshot::settings {

inline std::string FindName(std::string_view name, std::span<const std::string_view> known) {
  for (std::string_view k : known) {
    if (k.size() == name.size() && std::equal(k.begin(), k.end(), name.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) ==
                 std::tolower(static_cast<unsigned char>(b));
        })) {
      return std::string(k);
    }
  }
  return {};
}

inline NameRules TestNames() {
  static constexpr std::array<std::string_view, 14> kKeys = {
      "Left", "Right", "Up", "Down", "Space", "Return", "Escape",
      "P",    "O",     "Z",  "X",    "A",     "D",      "Left Shift"};
  static constexpr std::array<std::string_view, 10> kButtons = {
      "a", "b", "x", "y", "start", "back", "guide", "dpup", "leftshoulder", "rightshoulder"};
  return {[](std::string_view name) { return FindName(name, kKeys); },
          [](std::string_view name) { return FindName(name, kButtons); }};
}

}  // namespace sixshot::settings
