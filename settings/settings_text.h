// The settings file's text: `name = value` lines under a version line, with
// `#` comments. Reading never fails: a bad line costs one warning naming the
// file, the line and the fault, and that setting keeps its default; a setting
// the file does not give keeps its default too. Lines of settings this
// version does not know (a later version's) and comments are kept, and
// written back as they were.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "settings/setting_table.h"
#include "settings/settings.h"

namespace sixshot::settings {

// The first line of a file written here.
inline constexpr std::string_view kVersionName = "sixshot-settings";
inline constexpr int kVersion = 1;
// A longer file is not read (every setting at its default); a longer line is
// a bad line.
inline constexpr size_t kMostBytes = 64 * 1024;
inline constexpr size_t kLongestLine = 1024;

struct SettingsText {
  Settings settings;
  // The lines to keep when the file is written again: every line read but
  // the version line and lines too long to be anyone's.
  std::vector<std::string> lines;
  // "SOURCE:LINE: fault", one for each bad line.
  std::vector<std::string> warnings;
};

// Reads the text of a settings file; `source` names it in the warnings.
SettingsText ReadSettingsText(std::string_view text, std::string_view source,
                              const NameRules& names);

// The whole file: the version line, then the lines kept in their order with
// each setting's first line giving its value now (a later line of the same
// setting is left out), then the settings they did not give, in the table's
// order.
std::string WriteSettingsText(const Settings& settings, const std::vector<std::string>& lines);

// The version line and every setting's line, as a file holds them.
std::string FormatSettings(const Settings& settings);

}  // namespace sixshot::settings
