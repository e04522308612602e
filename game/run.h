// The game's main routine, as the program's entry point calls it once the
// platform is ready: the display prompt, start-up, then one frame after another
// until Escape ends the program.
#pragma once

#include "platform/platform.h"

namespace sixshot {

// Returns 0 after EndProgram if the platform's EndProgram returns at all.
int RunGame(Platform& platform);

}  // namespace sixshot
