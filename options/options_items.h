// The options screen's items, in the order it lists them, and what choosing
// or changing each does to the settings. Pure rules, drawn by
// options_screen.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/settings.h"

namespace sixshot::options {

enum class ItemKind {
  kMusic,
  kEffects,
  kFullScreen,
  kKey,  // with its control
  kPadFire,
  kPadStart,
  kFireByDefault,
  kBackdrop,
  kHitArea,
  kShowKeys,
  kFocusPause,
  kReset,
  kBack,
};

struct Item {
  ItemKind kind;
  settings::Control control = settings::Control::kLeft;  // a key's
};

// Every item; the display at start only where the program asks it (the web
// page always asks, in its own way).
std::vector<Item> ListItems(bool with_full_screen);

std::string Label(const Item& item);
// The value as shown ("7", "60%", "ask", "Left Shift"); empty for an action.
std::string ValueText(const Item& item, const settings::Settings& settings);
// Whether left and right change it.
bool Adjustable(const Item& item);
// Left (-1) or right (+1): a volume by one, the backdrop by a tenth, a
// choice to its neighbour, yes and no to the other. False when nothing
// changed (at an end, or an item left and right do not change).
bool Adjust(const Item& item, int direction, settings::Settings& settings);

// The key chosen for a control: a key another control had swaps places with
// it. The same for the pad's two buttons.
void AssignKey(settings::Settings& settings, settings::Control control, const std::string& key);
void AssignPadButton(settings::Settings& settings, bool fire, const std::string& button);

}  // namespace sixshot::options
