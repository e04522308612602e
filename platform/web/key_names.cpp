#include "platform/web/key_names.h"

#include <array>
#include <utility>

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

}  // namespace sixshot::web
