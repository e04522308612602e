// The sixshot program: makes its own folder the working directory (so data/
// is found from anywhere), readies SDL and the audio output, and hands the
// platform to the game.
#include <SDL.h>
#include <unistd.h>

#include <climits>
#include <exception>
#include <new>
#include <string>

#include "game/run.h"
#include "platform/audio/audio_system.h"
#include "platform/desktop/desktop_platform.h"
#include "platform/desktop/display_check.h"
#include "platform/desktop/fatal.h"

// Under LeakSanitizer: blocks the desktop bus library keeps until the process
// ends are its own, not the program's.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n";
}

namespace {

void EnterProgramFolder(const char* argv0) {
  char path[PATH_MAX] = {};
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  std::string program = length > 0 ? std::string(path, size_t(length)) : std::string(argv0);
  const size_t slash = program.rfind('/');
  if (slash == std::string::npos) return;  // started from its own folder
  const std::string folder = slash == 0 ? "/" : program.substr(0, slash);
  if (chdir(folder.c_str()) != 0) {
    sixshot::desktop::Fatal("cannot enter the program's folder " + folder);
  }
}

}  // namespace

int main(int /*argc*/, char** argv) {
  sixshot::desktop::CatchFatalFaults();
  EnterProgramFolder(argv[0]);
  try {
    // Ctrl+C and kill end the program at once rather than being queued as a
    // close request that the game would ignore.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    sixshot::desktop::StartVideo();
    sixshot::desktop::DesktopPlatform platform(sixshot::OpenAudioSystem());
    return sixshot::RunGame(platform);
  } catch (const std::bad_alloc&) {
    sixshot::desktop::Fatal("out of memory");
  } catch (const std::exception& error) {
    sixshot::desktop::Fatal(error.what());
  }
}
