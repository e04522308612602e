// What the page's program (main.cpp) offers the page's other parts: its
// session and the options it is opened with, and playing back a recording in
// place of recording a game.
#pragma once

#include <cstdint>
#include <string>

#include "session/session.h"

namespace sixshot::program::web {

// Null before the page has started and once the game has stopped.
session::Session* PageSession();
const session::SessionOptions* PageOptions();

// Plays back the recording at `path`, named `shown_as` in a fault's line, in
// place of recording a game, showing it from frame `show_from`. 1 when it
// will, 0 when it is bad (the page shows its line and the game stops), -1 when
// it is too late (the game has begun).
int PlayBack(const std::string& path, const std::string& shown_as, uint64_t show_from = 1);

}  // namespace sixshot::program::web
