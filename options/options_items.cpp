/*
 * Builds the options screen's list of items and holds each item's rules: its label, its shown
 * value, whether left and right change it, and what one step does to the settings. The screen
 * calls ListItems once, then Label and ValueText for every row as it draws, Adjustable to decide
 * on arrows and taps, and Adjust for each step. AssignKey and AssignPadButton keep two controls
 * from sharing one binding by handing the old binding to whichever control held the new one.
 * Nothing is kept here; every function works on the Settings passed in.
 */
#include "options/options_items.h"

#include <algorithm>

#include "settings/setting_table.h"

namespace sixshot::options {
namespace {

using settings::Control;
using settings::FullScreen;
using settings::Settings;

// One left or right press moves the backdrop by this many, where a volume moves by one.
constexpr int kBackdropStep = 10;

// Clamps value + by into [low, high] and reports whether that moved it. For example, value 0, by
// -1, low 0 clamps back to 0 and returns false, so Adjust reports no change at either end.
bool Step(int& value, int by, int low, int high) {
  const int stepped = std::clamp(value + by, low, high);
  if (stepped == value) return false;
  value = stepped;
  return true;
}

}  // namespace

// The order is music, effects, full screen when asked for, one key item per control in Control's
// order from 0 to kControls - 1, then the nine fixed items ending with Back. The screen's row i is
// entry i, so Tap's row arithmetic depends on this order. The list always has 11 + kControls
// entries, or one more with full screen.
std::vector<Item> ListItems(bool with_full_screen) {
  std::vector<Item> items = {{ItemKind::kMusic}, {ItemKind::kEffects}};
  if (with_full_screen) items.push_back({ItemKind::kFullScreen});
  for (int c = 0; c < settings::kControls; ++c) {
    items.push_back({ItemKind::kKey, static_cast<Control>(c)});
  }
  for (ItemKind kind : {ItemKind::kPadFire, ItemKind::kPadStart, ItemKind::kFireByDefault,
                        ItemKind::kBackdrop, ItemKind::kHitArea, ItemKind::kShowKeys,
                        ItemKind::kFocusPause, ItemKind::kReset, ItemKind::kBack}) {
    items.push_back({kind});
  }
  return items;
}

std::string Label(const Item& item) {
  switch (item.kind) {
    case ItemKind::kMusic:
      return "Music volume";
    case ItemKind::kEffects:
      return "Effects volume";
    case ItemKind::kFullScreen:
      return "Full screen";
    case ItemKind::kKey:
      // A key item's label names its control through the setting table.
      return "Key: " + std::string(settings::ControlName(item.control));
    case ItemKind::kPadFire:
      return "Pad button: fire";
    case ItemKind::kPadStart:
      return "Pad button: start";
    case ItemKind::kFireByDefault:
      return "Fire held by default";
    case ItemKind::kBackdrop:
      return "Backdrop brightness";
    case ItemKind::kHitArea:
      return "Show the ship's hit area";
    case ItemKind::kShowKeys:
      return "Show the keys held";
    case ItemKind::kFocusPause:
      return "Pause on leaving the window";
    case ItemKind::kReset:
      return "Reset to defaults";
    case ItemKind::kBack:
      return "Back";
  }
  // Reached only for a value outside the enum's listed kinds.
  return {};
}

std::string ValueText(const Item& item, const Settings& s) {
  const auto yes_no = [](bool yes) { return std::string(yes ? "yes" : "no"); };
  switch (item.kind) {
    case ItemKind::kMusic:
      return std::to_string(s.music_volume);
    case ItemKind::kEffects:
      return std::to_string(s.effects_volume);
    case ItemKind::kFullScreen:
      return s.full_screen == FullScreen::kAsk      ? "ask at start"
             : s.full_screen == FullScreen::kAlways ? "always"
                                                    : "never";
    case ItemKind::kKey:
      return s.keys[static_cast<size_t>(item.control)];
    case ItemKind::kPadFire:
      return s.pad_fire;
    case ItemKind::kPadStart:
      return s.pad_start;
    case ItemKind::kFireByDefault:
      return yes_no(s.fire_by_default);
    case ItemKind::kBackdrop:
      return std::to_string(s.backdrop) + "%";
    case ItemKind::kHitArea:
      return yes_no(s.show_hit_area);
    case ItemKind::kShowKeys:
      return yes_no(s.show_keys);
    case ItemKind::kFocusPause:
      return yes_no(s.pause_on_focus_loss);
    case ItemKind::kReset:
    case ItemKind::kBack:
      // Actions have no value; the empty string tells Draw to show none.
      break;
  }
  return {};
}

// Keys and pad buttons are set by pressing them, and Reset and Back are actions, so only the
// remaining kinds answer left and right.
bool Adjustable(const Item& item) {
  switch (item.kind) {
    case ItemKind::kKey:
    case ItemKind::kPadFire:
    case ItemKind::kPadStart:
    case ItemKind::kReset:
    case ItemKind::kBack:
      return false;
    default:
      return true;
  }
}

bool Adjust(const Item& item, int direction, Settings& s) {
  switch (item.kind) {
    case ItemKind::kMusic:
      return Step(s.music_volume, direction, 0, settings::kMostVolume);
    case ItemKind::kEffects:
      return Step(s.effects_volume, direction, 0, settings::kMostVolume);
    case ItemKind::kBackdrop:
      return Step(s.backdrop, direction * kBackdropStep, 0, settings::kFullBackdrop);
    case ItemKind::kFullScreen: {
      // Round the three, either way.
      const int choice = (static_cast<int>(s.full_screen) + 3 + direction) % 3;
      s.full_screen = static_cast<FullScreen>(choice);
      // A choice that wraps never stays put, so this and every toggle below always report a
      // change.
      return true;
    }
    case ItemKind::kFireByDefault:
      s.fire_by_default = !s.fire_by_default;
      return true;
    case ItemKind::kHitArea:
      s.show_hit_area = !s.show_hit_area;
      return true;
    case ItemKind::kShowKeys:
      s.show_keys = !s.show_keys;
      return true;
    case ItemKind::kFocusPause:
      s.pause_on_focus_loss = !s.pause_on_focus_loss;
      return true;
    // Keys, pad buttons, Reset and Back change nothing by a step.
    default:
      return false;
  }
}

// Any other control whose key SameLetters matches to the new one is given this control's current
// key, so bindings swap instead of doubling up. For example, Left on A and Fire on Z: assigning Z
// to Left leaves Fire on A and Left on Z. The address check skips the control's own slot.
void AssignKey(Settings& s, Control control, const std::string& key) {
  std::string& mine = s.keys[static_cast<size_t>(control)];
  for (std::string& other : s.keys) {
    if (&other != &mine && settings::SameLetters(other, key)) other = mine;
  }
  // Assigned only after the loop, so the others are handed the old key, not the new one.
  mine = key;
}

void AssignPadButton(Settings& s, bool fire, const std::string& button) {
  std::string& mine = fire ? s.pad_fire : s.pad_start;
  std::string& other = fire ? s.pad_start : s.pad_fire;
  // The same swap for the pad's two buttons: if the other button already has this name, it takes
  // over the old one.
  if (settings::SameLetters(other, button)) other = mine;
  mine = button;
}

}  // namespace sixshot::options
