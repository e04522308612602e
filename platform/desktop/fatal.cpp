// Stopping with a line of our own, the same on every system; catching the
// faults nothing else handles is per system (fatal_posix.cpp, fatal_windows.cpp).
#include "platform/desktop/fatal.h"

#include <cstdio>
#include <cstdlib>

namespace sixshot::desktop {

void Fatal(std::string_view message) {
  std::fprintf(stderr, "sixshot: %.*s\n", int(message.size()), message.data());
  std::fflush(stderr);
  std::_Exit(kFatalStatus);
}

}  // namespace sixshot::desktop
