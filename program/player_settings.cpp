/*
 * Finds the settings file through SettingsPath and reads it with SDL's key and pad-button names as
 * the naming rules. The file can be printed, loaded for a session along with a writer bound to its
 * path, or handed back as read. When the system names no place, printing fails with status 1 and
 * loading keeps the defaults.
 */
#include "program/player_settings.h"

#include <cstdio>
#include <string>

#include "platform/desktop/key_map.h"
#include "platform/error_line.h"
#include "settings/settings_file.h"
#include "settings/settings_path.h"

namespace sixshot::program {
namespace {

settings::NameRules SdlNames() {
  return {desktop::KnownKeyName, desktop::KnownPadButtonName};
}

}  // namespace

int PrintSettings() {
  std::string why_not;
  const std::string path = settings::SettingsPath(why_not);
  if (path.empty()) {
    PrintErrorLine("no place for the settings: " + why_not);
    return 1;
  }
  const settings::SettingsText read = settings::ReadSettingsFile(path, SdlNames());
  for (const std::string& warning : read.warnings) PrintErrorLine(warning);
  std::printf("# %s\n%s", path.c_str(), settings::FormatSettings(read.settings).c_str());
  return 0;
}

session::PlayerSideOptions LoadSettings() {
  session::PlayerSideOptions options;
  std::string why_not;
  const std::string path = settings::SettingsPath(why_not);
  if (path.empty()) {
    // Here keep stays empty, so nothing gets written. The warning is queued for the session to
    // print.
    options.settings.warnings.push_back("no place for the settings (" + why_not +
                                        "): every setting is at its default, and not kept");
    options.where = "nowhere: " + why_not;
    return options;
  }
  options.settings = settings::ReadSettingsFile(path, SdlNames());
  options.where = path;
  // path is captured by value so the writer stays usable after this returns.
  options.keep = [path](const std::string& text, std::string& error) {
    return settings::WriteSettingsFile(path, text, error);
  };
  return options;
}

bool ReadPlayerSettings(settings::SettingsText& read, std::string& path, std::string& why_not) {
  path = settings::SettingsPath(why_not);
  if (path.empty()) return false;
  read = settings::ReadSettingsFile(path, SdlNames());
  return true;
}

}  // namespace sixshot::program
