// Every setting's name, the values it takes and where it lives in Settings:
// one table, one line a setting, which the reader, the writer, --settings
// and the options screen all walk. Adding a setting is adding its line (and
// its field in settings.h).
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "settings/settings.h"

namespace sixshot::settings {

// How the names of keys and pad buttons are checked, by the platform that
// reads them (SDL's names on the desktop, the page's table of the same names
// in a browser): each gives the name's own spelling ("space" -> "Space"), or
// empty when nothing is called that.
struct NameRules {
  std::function<std::string(std::string_view)> key;
  std::function<std::string(std::string_view)> pad_button;
};

struct Setting {
  std::string_view name;
  // The values it takes, as a player reads them ("0 to 10", "yes or no").
  std::string_view values;
  // Sets the value from its text; empty when it did, else why not.
  std::function<std::string(std::string_view text, const NameRules& names, Settings& settings)>
      read;
  std::function<std::string(const Settings& settings)> write;
  // Gives `to` the value `from` has.
  std::function<void(const Settings& from, Settings& to)> copy;
};

std::span<const Setting> AllSettings();
// Names and words compared as a player may write them: ASCII letters in any
// case.
bool SameLetters(std::string_view a, std::string_view b);
// The setting of that name (any case), or null.
const Setting* FindSetting(std::string_view name);

// The keys no control may take: Escape is always the way out, P pauses and O
// opens the options. The pad's Back is its Escape, Y opens the options, the
// d-pad steers and Guide belongs to the system.
bool IsReservedKey(std::string_view name);
bool IsReservedPadButton(std::string_view name);

// The names a player sees for the controls: "left", ..., "start".
std::string_view ControlName(Control control);

}  // namespace sixshot::settings
