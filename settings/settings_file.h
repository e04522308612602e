// The settings file on disk: read whole (a missing file is every default, and
// no fault), written whole to a file beside it and renamed over it, so that
// a file half written is never the one read.
#pragma once

#include <string>

#include "settings/settings_text.h"

namespace sixshot::settings {

// Warnings name the file as `path`; a file that exists but cannot be read
// costs one warning.
SettingsText ReadSettingsFile(const std::string& path, const NameRules& names);

// Makes the folder when it is missing. False, with one line naming the file
// and the fault, when the file cannot be written; the old file is then
// untouched.
bool WriteSettingsFile(const std::string& path, const std::string& text, std::string& error);

}  // namespace sixshot::settings
