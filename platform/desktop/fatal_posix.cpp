#include <unistd.h>

#include <csignal>
#include <exception>

#include "platform/desktop/fatal.h"
#include "platform/error_line.h"

namespace sixshot::desktop {
namespace {

#ifndef SIXSHOT_SANITIZED

// The error line, written with async-signal-safe calls alone.
template <size_t N>
[[noreturn]] void WriteLineAndExit(const char (&what)[N]) {
  [[maybe_unused]] ssize_t written =
      write(STDERR_FILENO, kErrorLinePrefix.data(), kErrorLinePrefix.size());
  written = write(STDERR_FILENO, what, N - 1);
  written = write(STDERR_FILENO, "\n", 1);
  _exit(kFatalStatus);
}

void OnFatalSignal(int signal) {
  // Only async-signal-safe calls from here on.
  switch (signal) {
    case SIGFPE:
      WriteLineAndExit("Unhandled Arithmetic Exception Error");
    case SIGILL:
      WriteLineAndExit("Unhandled Illegal Instruction Error");
    case SIGABRT:
      WriteLineAndExit("Unhandled Abort Error");
    default:  // SIGSEGV, SIGBUS
      WriteLineAndExit("Unhandled Memory Exception Error");
  }
}

// An exception nothing catches (thrown on another thread, or out of a
// destructor or a noexcept function) ends here rather than in abort.
[[noreturn]] void OnTerminate() {
  WriteLineAndExit("Unhandled Exception Error");
}

// Room for the handler when the fault is a stack overflow: the thread's own
// stack has no space left then. A few pages are plenty for write and _exit.
constexpr size_t kSignalStackBytes = 64 * 1024;
alignas(16) char signal_stack[kSignalStackBytes];

#endif

}  // namespace

void CatchFatalFaults() {
#ifndef SIXSHOT_SANITIZED
  stack_t stack = {};
  stack.ss_sp = signal_stack;
  stack.ss_size = sizeof signal_stack;
  sigaltstack(&stack, nullptr);

  struct sigaction action = {};
  action.sa_handler = OnFatalSignal;
  action.sa_flags = SA_ONSTACK;
  sigfillset(&action.sa_mask);  // one fault, one line
  for (const int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
    sigaction(signal, &action, nullptr);
  }
  std::set_terminate(OnTerminate);
#endif
}

}  // namespace sixshot::desktop
