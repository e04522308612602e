// The player's settings as the desktop program keeps them: the file in the
// system's place for it (settings/settings_path.h), key and button names as
// SDL spells them. `sixshot --settings` prints them; every session plays
// with them.
#pragma once

#include <string>

#include "session/player_side.h"
#include "settings/settings_text.h"

namespace sixshot::program {

// Prints the file's path as a comment line, then every value in force as the
// file's own lines (warnings for its bad lines on standard error). The exit
// status.
int PrintSettings();

// The settings read at start, where they are kept and how to keep them.
// Warnings are left to the session to print.
session::PlayerSideOptions LoadSettings();

// The settings file read, its warnings left unprinted (the session, or
// --settings, prints them). False with the reason in `why_not` when the
// system names no place for it.
bool ReadPlayerSettings(settings::SettingsText& read, std::string& path, std::string& why_not);

}  // namespace sixshot::program
