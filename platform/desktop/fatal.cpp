// Stopping with a line of our own, the same on every system; catching the
// faults nothing else handles is per system (fatal_posix.cpp, fatal_windows.cpp).
#include "platform/desktop/fatal.h"

#include <cstdio>
#include <cstdlib>

#include "platform/error_line.h"

namespace sixshot::desktop {

void Fatal(std::string_view message) {
  PrintErrorLine(message);
  std::fflush(stderr);
  std::_Exit(kFatalStatus);
}

}  // namespace sixshot::desktop
