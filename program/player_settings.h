// The player's settings as the desktop program keeps them: the file in the
// system's place for it (settings/settings_path.h), key and button names as
// SDL spells them. `sixshot --settings` prints them; every session plays
// with them.
#pragma once

#include "session/player_side.h"

namespace sixshot::program {

// Prints the file's path as a comment line, then every value in force as the
// file's own lines (warnings for its bad lines on standard error). The exit
// status.
int PrintSettings();

// The settings read at start, where they are kept and how to keep them.
// Warnings are left to the session to print.
session::PlayerSideOptions LoadSettings();

}  // namespace sixshot::program
