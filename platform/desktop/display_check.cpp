/*
 * Starts SDL's video and events on a POSIX desktop, but ends the program with one error line and
 * exit status 1 when there is no screen to show a window on. The environment is checked before
 * SDL_Init, and the driver SDL settled on is checked after it. Setting SDL_VIDEODRIVER skips both
 * checks.
 */
#include "platform/desktop/display_check.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/desktop/fatal.h"
#include "platform/error_line.h"

namespace sixshot::desktop {
namespace {

constexpr int kNoDisplayStatus = 1;

// An empty value counts as unset, so DISPLAY= is treated like no DISPLAY at all.
bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0';
}

bool ShowsNothing(const char* driver) {
  return driver != nullptr &&
         (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

[[noreturn]] void NoDisplay(const std::string& why) {
  PrintErrorLine("no display to open a window on (" + why + ")");
  std::fflush(stderr);
  std::exit(kNoDisplayStatus);
}

}  // namespace

void StartVideo() {
  const bool chosen = IsSet("SDL_VIDEODRIVER");
  // Told before SDL looks for a display, so that its own probing adds nothing.
  if (!chosen && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
    NoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Fatal(std::string("cannot start the video: ") + SDL_GetError());
  }
  if (chosen || !ShowsNothing(SDL_GetCurrentVideoDriver())) return;
  // WAYLAND_DISPLAY is named only when DISPLAY is unset, and the check before SDL_Init guarantees
  // it is set then, so getenv cannot return null here.
  NoDisplay(IsSet("DISPLAY")
                ? std::string("cannot reach DISPLAY=") + std::getenv("DISPLAY")
                : std::string("cannot reach WAYLAND_DISPLAY=") + std::getenv("WAYLAND_DISPLAY"));
}

}  // namespace sixshot::desktop
