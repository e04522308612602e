#include "platform/web/key_names.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <utility>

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

// A key's name in the settings, as the desktop names the same key.
TEST(KeyNamesTest, NamesKeysAsTheSettingsDo) {
  struct NameCase {
    const char* key;
    const char* code;
    const char* want;
  };
  const NameCase cases[] = {// Letters by the layout, digits by their place.
                            {"z", "KeyY", "Z"},
                            {"Q", "KeyA", "Q"},
                            {"\xd0\xbd", "KeyY", "Y"},
                            {"&", "Digit1", "1"},
                            // Places by SDL's names; the keypad's Enter is Return.
                            {"ArrowLeft", "ArrowLeft", "Left"},
                            {" ", "Space", "Space"},
                            {"Enter", "Enter", "Return"},
                            {"Enter", "NumpadEnter", "Return"},
                            {"Shift", "ShiftLeft", "Left Shift"},
                            {"Control", "ControlRight", "Right Ctrl"},
                            {"8", "Numpad8", "Keypad 8"},
                            {"F5", "F5", "F5"},
                            {"F12", "F12", "F12"},
                            {"_", "Minus", "-"},
                            {"\\", "Backslash", "\\"},
                            // A French comma at a letter's place, and keys no one names.
                            {",", "KeyM", ""},
                            {"Unidentified", "", ""},
                            {"", "F0", ""},
                            {"", "F25", ""}};
  for (const NameCase& c : cases) EXPECT_EQ(KeyNameFor(c.key, c.code), c.want) << c.code;
}

TEST(KeyNamesTest, KnowsTheNamesInAnyCase) {
  const std::pair<const char*, const char*> cases[] = {{"z", "Z"},
                                                       {"Z", "Z"},
                                                       {"5", "5"},
                                                       {"space", "Space"},
                                                       {"RETURN", "Return"},
                                                       {"left shift", "Left Shift"},
                                                       {"keypad 8", "Keypad 8"},
                                                       {"Keypad Enter", "Return"},
                                                       {"f7", "F7"},
                                                       {"-", "-"},
                                                       {"Numlock", "Numlock"},
                                                       {"Left", "Left"},
                                                       {"", ""},
                                                       {"Shift", ""},
                                                       {"F30", ""},
                                                       {"ArrowLeft", ""},
                                                       {"Keypad", ""}};
  for (const auto& [name, want] : cases) EXPECT_EQ(KnownKeyName(name), want) << name;
}

// What the page names a key is a name the page knows again.
TEST(KeyNamesTest, EveryNameGivenIsKnown) {
  const char* codes[] = {"KeyA",      "Digit0",   "ArrowUp", "Tab",         "Quote",
                         "NumpadAdd", "MetaLeft", "F24",     "ContextMenu", "Backquote"};
  for (const char* code : codes) {
    const std::string name = KeyNameFor("", code);
    EXPECT_FALSE(name.empty()) << code;
    EXPECT_EQ(KnownKeyName(name), name) << code;
  }
}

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
