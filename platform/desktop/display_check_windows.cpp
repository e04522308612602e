#include <SDL.h>

#include <string>

#include "platform/desktop/display_check.h"
#include "platform/desktop/fatal.h"

namespace sixshot::desktop {

// A Windows desktop always has a display to open a window on.
void StartVideo() {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Fatal(std::string("cannot start the video: ") + SDL_GetError());
  }
}

}  // namespace sixshot::desktop
