#include "platform/desktop/fatal.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace sixshot::desktop {
namespace {

constexpr int kFatalStatus = 255;

#ifndef SIXSHOT_SANITIZED
void OnMemoryFault(int) {
  // Only async-signal-safe calls from here on.
  static const char kLine[] = "sixshot: Unhandled Memory Exception Error\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kLine, sizeof kLine - 1);
  _exit(kFatalStatus);
}
#endif

}  // namespace

void Fatal(std::string_view message) {
  std::fprintf(stderr, "sixshot: %.*s\n", int(message.size()), message.data());
  std::fflush(stderr);
  std::_Exit(kFatalStatus);
}

void CatchMemoryFaults() {
#ifndef SIXSHOT_SANITIZED
  struct sigaction action = {};
  action.sa_handler = OnMemoryFault;
  sigemptyset(&action.sa_mask);
  sigaction(SIGSEGV, &action, nullptr);
  sigaction(SIGBUS, &action, nullptr);
#endif
}

}  // namespace sixshot::desktop
