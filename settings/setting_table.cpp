/*
 * Builds the one static settings table from small factories, one per kind of value. Each factory
 * gives a Setting whose read checks text and stores it into one Settings field, whose write turns
 * that field back into text, and whose copy moves the field between two Settings. A failed read
 * leaves the field untouched and returns a reason that begins with the quoted text. Every name
 * comparison goes through SameLetters, so case never matters.
 */
#include "settings/setting_table.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>

#include "settings/board_address.h"

namespace sixshot::settings {
namespace {

// Works through a pointer to member, so one template serves every field type.
template <typename T>
std::function<void(const Settings&, Settings&)> Copy(T Settings::*field) {
  return [field](const Settings& from, Settings& to) { to.*field = from.*field; };
}

std::string Quoted(std::string_view text) {
  std::string quoted(1, '"');
  quoted.append(text);
  quoted.push_back('"');
  return quoted;
}

Setting Number(std::string_view name, std::string_view values, int Settings::*field, int low,
               int high) {
  return {name, values,
          [=](std::string_view text, const NameRules&, Settings& s) -> std::string {
            int value = 0;
            // from_chars must consume the whole text, so "5x", " 5" and "" fail. Example: with 0
            // to 10, the text "11" gives "\"11\" is not a whole number from 0 to 10".
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), value);
            if (error != std::errc() || end != text.data() + text.size() || value < low ||
                value > high) {
              return Quoted(text) + " is not a whole number from " + std::to_string(low) + " to " +
                     std::to_string(high);
            }
            s.*field = value;
            return {};
          },
          [=](const Settings& s) { return std::to_string(s.*field); }, Copy(field)};
}

Setting YesNo(std::string_view name, bool Settings::*field) {
  return {name, "yes or no",
          [=](std::string_view text, const NameRules&, Settings& s) -> std::string {
            if (SameLetters(text, "yes") || SameLetters(text, "no")) {
              s.*field = SameLetters(text, "yes");
              return {};
            }
            return Quoted(text) + " is neither yes nor no";
          },
          [=](const Settings& s) { return std::string(s.*field ? "yes" : "no"); }, Copy(field)};
}

// Indexed by the FullScreen value, so this order must match that enum: read casts the index to
// FullScreen, and write casts the value back to an index.
constexpr std::array<std::string_view, 3> kFullScreenNames = {"ask", "always", "never"};

Setting FullScreenChoice(std::string_view name) {
  return {name, "ask, always or never",
          [](std::string_view text, const NameRules&, Settings& s) -> std::string {
            for (size_t i = 0; i < kFullScreenNames.size(); ++i) {
              if (SameLetters(text, kFullScreenNames[i])) {
                s.full_screen = static_cast<FullScreen>(i);
                return {};
              }
            }
            return Quoted(text) + " is not ask, always or never";
          },
          [](const Settings& s) {
            return std::string(kFullScreenNames[static_cast<size_t>(s.full_screen)]);
          },
          Copy(&Settings::full_screen)};
}

Setting Key(std::string_view name, Control control) {
  return {name, "a key's name",
          [=](std::string_view text, const NameRules& names, Settings& s) -> std::string {
            // When no key rule is given, every name is refused, since an empty result means no
            // such key.
            const std::string key = names.key ? names.key(text) : std::string();
            if (key.empty()) return Quoted(text) + " is no key's name";
            // The refusal names the key in the platform's spelling, not as the player typed it.
            if (IsReservedKey(key)) return key + " cannot be taken";
            s.keys[static_cast<size_t>(control)] = key;
            return {};
          },
          [=](const Settings& s) { return s.keys[static_cast<size_t>(control)]; },
          [=](const Settings& from, Settings& to) {
            // Copies only this control's slot, so copying one key setting leaves the others as
            // they are.
            to.keys[static_cast<size_t>(control)] = from.keys[static_cast<size_t>(control)];
          }};
}

Setting PadButton(std::string_view name, std::string Settings::*field) {
  return {name, "a game controller button's name",
          [=](std::string_view text, const NameRules& names, Settings& s) -> std::string {
            const std::string button = names.pad_button ? names.pad_button(text) : std::string();
            if (button.empty()) return Quoted(text) + " is no game controller button's name";
            if (IsReservedPadButton(button)) return button + " cannot be taken";
            s.*field = button;
            return {};
          },
          [=](const Settings& s) { return s.*field; }, Copy(field)};
}

Setting BoardAddress(std::string_view name) {
  return {name, "an http:// or https:// address, or nothing",
          [](std::string_view text, const NameRules&, Settings& s) -> std::string {
            const std::string fault = BoardAddressFault(text);
            if (!fault.empty()) return Quoted(text) + " " + fault;
            s.board = TidyBoardAddress(text);
            return {};
          },
          [](const Settings& s) { return s.board; }, Copy(&Settings::board)};
}

// The one table. Its order is the order of a written file, of --settings and
// of the options screen's items.
const std::array<Setting, 18>& Table() {
  // Initialised once, on first call. The spans from AllSettings point into this storage, and 18
  // must equal the number of lines.
  static const std::array<Setting, 18> table = {
      Number("music-volume", "0 to 10", &Settings::music_volume, 0, kMostVolume),
      Number("effects-volume", "0 to 10", &Settings::effects_volume, 0, kMostVolume),
      FullScreenChoice("full-screen"),
      Key("key.left", Control::kLeft),
      Key("key.right", Control::kRight),
      Key("key.up", Control::kUp),
      Key("key.down", Control::kDown),
      Key("key.fire", Control::kFire),
      Key("key.start", Control::kStart),
      PadButton("pad.fire", &Settings::pad_fire),
      PadButton("pad.start", &Settings::pad_start),
      YesNo("fire-by-default", &Settings::fire_by_default),
      Number("backdrop", "0 to 100 (per cent)", &Settings::backdrop, 0, kFullBackdrop),
      YesNo("show-hit-area", &Settings::show_hit_area),
      YesNo("show-keys", &Settings::show_keys),
      YesNo("pause-on-focus-loss", &Settings::pause_on_focus_loss),
      BoardAddress("board"),
      YesNo("auto-submit", &Settings::auto_submit),
  };
  return table;
}

bool AnyOf(std::string_view name, std::initializer_list<std::string_view> names) {
  return std::any_of(names.begin(), names.end(),
                     [name](std::string_view n) { return SameLetters(name, n); });
}

}  // namespace

bool SameLetters(std::string_view a, std::string_view b) {
  // The four-iterator std::equal is false when the lengths differ, so a prefix never matches.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // Only A to Z are lowered; every other byte is compared as it is.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

std::span<const Setting> AllSettings() {
  return Table();
}

const Setting* FindSetting(std::string_view name) {
  for (const Setting& setting : AllSettings()) {
    // Setting names are unique, so at most one entry matches.
    if (SameLetters(setting.name, name)) return &setting;
  }
  return nullptr;
}

bool IsReservedKey(std::string_view name) {
  // Example: "escape", "p" and "o" are reserved too.
  return AnyOf(name, {"Escape", "P", "O"});
}

bool IsReservedPadButton(std::string_view name) {
  return AnyOf(name, {"back", "y", "guide", "dpup", "dpdown", "dpleft", "dpright"});
}

std::string_view ControlName(Control control) {
  // Indexed by the Control value, so this order must match the Control enum.
  static constexpr std::array<std::string_view, kControls> kNames = {"left", "right", "up",
                                                                     "down", "fire",  "start"};
  return kNames[static_cast<size_t>(control)];
}

}  // namespace sixshot::settings
