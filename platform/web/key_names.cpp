#include "platform/web/key_names.h"

#include <array>
#include <utility>

#include "platform/input/any_case.h"
#include "platform/platform.h"

namespace sixshot::web {
namespace {

constexpr int kCodeA = 65;  // letters are their capital's code
constexpr int kCode0 = 48;  // digits are their own character's code

constexpr std::array<std::pair<std::string_view, int>, 8> kPlaces = {{
    {"ArrowLeft", keys::kLeft},
    {"ArrowUp", keys::kUp},
    {"ArrowRight", keys::kRight},
    {"ArrowDown", keys::kDown},
    {"Space", keys::kSpace},
    {"Enter", keys::kEnter},
    {"NumpadEnter", keys::kEnter},
    {"Escape", keys::kEscape},
}};

int LetterOf(std::string_view text) {
  if (text.size() != 1) return 0;
  const char c = text[0];
  if (c >= 'a' && c <= 'z') return kCodeA + (c - 'a');
  if (c >= 'A' && c <= 'Z') return kCodeA + (c - 'A');
  return 0;
}

// Every other place the page names, by SDL's name for it (its keys' names in
// the settings). The letters, digits and F keys are found without a table.
constexpr std::array<std::pair<std::string_view, std::string_view>, 59> kPlaceNames = {{
    {"ArrowLeft", "Left"},
    {"ArrowRight", "Right"},
    {"ArrowUp", "Up"},
    {"ArrowDown", "Down"},
    {"Space", "Space"},
    {"Enter", "Return"},
    {"NumpadEnter", "Return"},
    {"Escape", "Escape"},
    {"Tab", "Tab"},
    {"Backspace", "Backspace"},
    {"Minus", "-"},
    {"Equal", "="},
    {"BracketLeft", "["},
    {"BracketRight", "]"},
    {"Backslash", "\\"},
    {"Semicolon", ";"},
    {"Quote", "'"},
    {"Backquote", "`"},
    {"Comma", ","},
    {"Period", "."},
    {"Slash", "/"},
    {"CapsLock", "CapsLock"},
    {"PrintScreen", "PrintScreen"},
    {"ScrollLock", "ScrollLock"},
    {"Pause", "Pause"},
    {"Insert", "Insert"},
    {"Home", "Home"},
    {"PageUp", "PageUp"},
    {"Delete", "Delete"},
    {"End", "End"},
    {"PageDown", "PageDown"},
    {"NumLock", "Numlock"},
    {"NumpadDivide", "Keypad /"},
    {"NumpadMultiply", "Keypad *"},
    {"NumpadSubtract", "Keypad -"},
    {"NumpadAdd", "Keypad +"},
    {"NumpadDecimal", "Keypad ."},
    {"NumpadEqual", "Keypad ="},
    {"Numpad0", "Keypad 0"},
    {"Numpad1", "Keypad 1"},
    {"Numpad2", "Keypad 2"},
    {"Numpad3", "Keypad 3"},
    {"Numpad4", "Keypad 4"},
    {"Numpad5", "Keypad 5"},
    {"Numpad6", "Keypad 6"},
    {"Numpad7", "Keypad 7"},
    {"Numpad8", "Keypad 8"},
    {"Numpad9", "Keypad 9"},
    {"ContextMenu", "Application"},
    {"ShiftLeft", "Left Shift"},
    {"ShiftRight", "Right Shift"},
    {"ControlLeft", "Left Ctrl"},
    {"ControlRight", "Right Ctrl"},
    {"AltLeft", "Left Alt"},
    {"AltRight", "Right Alt"},
    {"MetaLeft", "Left GUI"},
    {"MetaRight", "Right GUI"},
    {"OSLeft", "Left GUI"},
    {"OSRight", "Right GUI"},
}};

// "F1" to "F24", as the page and SDL both name them.
bool IsFunctionKey(std::string_view name) {
  if (name.size() < 2 || name.size() > 3 || (name[0] != 'F' && name[0] != 'f')) return false;
  int number = 0;
  for (const char c : name.substr(1)) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + (c - '0');
  }
  return number >= 1 && number <= 24 && name[1] != '0';
}

// "KeyQ" is the place of the Q key on a US keyboard.
bool IsLetterPlace(std::string_view code) {
  return code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z';
}

}  // namespace

int KeyCodeFor(std::string_view key, std::string_view code) {
  if (const int letter = LetterOf(key); letter != 0) return letter;
  if (IsLetterPlace(code)) {
    // A letter's place that types another Latin character (a French comma) is
    // that character, which the game has no code for; one that types a
    // character of another script is the letter of its place.
    const bool latin = key.size() == 1 && static_cast<unsigned char>(key[0]) < 128;
    return latin ? 0 : kCodeA + (code[3] - 'A');
  }
  if (code.size() == 6 && code.substr(0, 5) == "Digit" && code[5] >= '0' && code[5] <= '9') {
    return kCode0 + (code[5] - '0');
  }
  for (const auto& [place, key_code] : kPlaces) {
    if (code == place) return key_code;
  }
  return 0;
}

bool ScrollsPage(int key_code) {
  return key_code == keys::kSpace || (key_code >= keys::kLeft && key_code <= keys::kDown);
}

std::string KeyNameFor(std::string_view key, std::string_view code) {
  const int own = KeyCodeFor(key, code);
  const bool letter = own >= kCodeA && own < kCodeA + 26;
  const bool digit = own >= kCode0 && own < kCode0 + 10;
  if (letter || digit) return std::string(1, static_cast<char>(own));
  if (IsFunctionKey(code)) return std::string(code);
  for (const auto& [place, name] : kPlaceNames) {
    if (code == place) return std::string(name);
  }
  return {};
}

std::string KnownKeyName(std::string_view name) {
  if (name.size() == 1) {
    if (LetterOf(name) != 0) return std::string(1, static_cast<char>(LetterOf(name)));
    if (name[0] >= '0' && name[0] <= '9') return std::string(name);
  }
  if (IsFunctionKey(name)) return "F" + std::string(name.substr(1));
  // The keypad's Enter is Return, as the desktop takes it.
  if (input::SameInAnyCase(name, "Keypad Enter")) return "Return";
  for (const auto& [place, known] : kPlaceNames) {
    if (input::SameInAnyCase(name, known)) return std::string(known);
  }
  return {};
}

}  // namespace sixshot::web
