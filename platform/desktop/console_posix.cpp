// Linux: the standard streams are where the program's lines belong.
#include <cstdio>

#include "platform/desktop/console.h"

namespace sixshot::desktop {

void ConnectToConsole() {}

bool StandardErrorReachesSomeone() {
  return true;
}

void ReportStop(std::string_view lines) {
  std::fwrite(lines.data(), 1, lines.size(), stderr);
  std::fflush(stderr);
}

}  // namespace sixshot::desktop
