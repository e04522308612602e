#include "platform/web/key_names.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "platform/platform.h"

namespace sixshot::web {
namespace {

struct KeyCase {
  std::string key;   // KeyboardEvent.key
  std::string code;  // KeyboardEvent.code
  int want;
};

class KeyNamesTest : public ::testing::TestWithParam<KeyCase> {};

// What a key types, as a test's name may hold it: letters and digits as they
// are, any other byte as x and its hex code.
std::string NameOfKey(const std::string& key) {
  if (key.empty()) return "Nothing";
  std::string name;
  for (const unsigned char c : key) {
    if (std::isalnum(c)) {
      name += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "x%02X", c);
      name += hex;
    }
  }
  return name;
}

void PrintTo(const KeyCase& c, std::ostream* out) {
  *out << (c.code.empty() ? "NoCode" : c.code) << "_" << NameOfKey(c.key);
}

TEST_P(KeyNamesTest, GivesTheDesktopsKeyCode) {
  const KeyCase& c = GetParam();
  EXPECT_EQ(KeyCodeFor(c.key, c.code), c.want) << c.key << " " << c.code;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyNamesTest,
    ::testing::Values(
        // Letters by what the layout types, in either case.
        KeyCase{"y", "KeyY", keys::kY}, KeyCase{"Y", "KeyY", keys::kY},
        KeyCase{"n", "KeyN", keys::kN}, KeyCase{"a", "KeyA", 65}, KeyCase{"z", "KeyZ", 90},
        // A German layout types z at the US Y's place.
        KeyCase{"z", "KeyY", 90}, KeyCase{"y", "KeyZ", keys::kY},
        // A French comma at a letter's place is no letter; a Cyrillic letter is its place's.
        KeyCase{",", "KeyM", 0}, KeyCase{"\xd0\xbd", "KeyY", keys::kY},
        KeyCase{"\xd0\xa2", "KeyN", keys::kN},
        // The other keys by their place, whatever they type.
        KeyCase{"ArrowLeft", "ArrowLeft", keys::kLeft}, KeyCase{"ArrowUp", "ArrowUp", keys::kUp},
        KeyCase{"ArrowRight", "ArrowRight", keys::kRight},
        KeyCase{"ArrowDown", "ArrowDown", keys::kDown}, KeyCase{" ", "Space", keys::kSpace},
        KeyCase{"Enter", "Enter", keys::kEnter}, KeyCase{"Enter", "NumpadEnter", keys::kEnter},
        KeyCase{"Escape", "Escape", keys::kEscape}, KeyCase{"1", "Digit1", 49},
        KeyCase{"0", "Digit0", 48},
        // Keys the game has no code for.
        KeyCase{"Shift", "ShiftLeft", 0}, KeyCase{"F5", "F5", 0}, KeyCase{"Tab", "Tab", 0},
        KeyCase{"Unidentified", "", 0}, KeyCase{"", "", 0}),
    ::testing::PrintToStringParamName());

TEST(KeyNamesTest, OnlyTheArrowsAndTheSpaceBarKeepFromThePage) {
  for (int key : {keys::kLeft, keys::kUp, keys::kRight, keys::kDown, keys::kSpace}) {
    EXPECT_TRUE(ScrollsPage(key)) << key;
  }
  for (int key : {0, keys::kEnter, keys::kEscape, keys::kY, keys::kN, 36, 41}) {
    EXPECT_FALSE(ScrollsPage(key)) << key;
  }
}

}  // namespace
}  // namespace sixshot::web
