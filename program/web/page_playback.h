// Watching a recording in the page: the page's playback bar (playback_bar.js) shows
// the pace and the frame, and its buttons pause, step and set the speed as
// the keys P, S, 1, 2, 4 and 8 do.
#pragma once

#include "session/playback.h"

namespace sixshot::program::web {

// Tells the page's playback bar what it shows, before each frame shown.
void ShowPlayback(const session::PlaybackStatus& status);

}  // namespace sixshot::program::web
