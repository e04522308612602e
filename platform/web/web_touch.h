// How the page's touch controls reach the game: the page's script calls the
// functions below from its own touch handlers (so a press made there may start
// the page's sound), naming each control by its name on the page and each
// finger by the browser's pointer id, with positions in CSS pixels.
#pragma once

#include "platform/web/touch_keys.h"

namespace sixshot::web {

// The controls the page's calls go to; nullptr while there are none.
void ListenToTouch(TouchKeys* keys);

}  // namespace sixshot::web
