// Stopping with a line of our own, the same on every system; catching the
// faults nothing else handles is per system (fatal_posix.cpp, fatal_windows.cpp).
#include "platform/desktop/fatal.h"

#include <cstdlib>

#include "platform/desktop/console.h"
#include "platform/error_line.h"

namespace sixshot::desktop {

void Fatal(std::string_view message) {
  ReportStop(ErrorLine(message) + "\n");
  std::_Exit(kFatalStatus);
}

}  // namespace sixshot::desktop
