// Fatal faults on Windows: structured exceptions instead of signals, the same
// lines and the same exit status as elsewhere.
#include <io.h>
#include <windows.h>

#include <csignal>
#include <exception>

#include "platform/desktop/console.h"
#include "platform/desktop/fatal.h"
#include "platform/error_line.h"

namespace sixshot::desktop {
namespace {

// The error line, written without the C library's buffers, and shown in a
// message box when no one reads standard error.
template <size_t N>
[[noreturn]] void WriteLineAndExit(const char (&what)[N]) {
  [[maybe_unused]] int written =
      _write(2, kErrorLinePrefix.data(), unsigned(kErrorLinePrefix.size()));
  written = _write(2, what, unsigned(N - 1));
  written = _write(2, "\n", 1);
  if (!StandardErrorReachesSomeone()) {
    char line[kErrorLinePrefix.size() + N] = {};
    kErrorLinePrefix.copy(line, kErrorLinePrefix.size());
    for (size_t i = 0; i + 1 < N; ++i) line[kErrorLinePrefix.size() + i] = what[i];
    MessageBoxA(nullptr, line, "Sixshot", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
  }
  ExitProcess(kFatalStatus);
}

LONG WINAPI OnUnhandledException(EXCEPTION_POINTERS* info) {
  switch (info->ExceptionRecord->ExceptionCode) {
    case EXCEPTION_FLT_DIVIDE_BY_ZERO:
    case EXCEPTION_FLT_INVALID_OPERATION:
    case EXCEPTION_FLT_OVERFLOW:
    case EXCEPTION_FLT_UNDERFLOW:
    case EXCEPTION_FLT_INEXACT_RESULT:
    case EXCEPTION_FLT_DENORMAL_OPERAND:
    case EXCEPTION_FLT_STACK_CHECK:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_INT_OVERFLOW:
      WriteLineAndExit("Unhandled Arithmetic Exception Error");
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION:
      WriteLineAndExit("Unhandled Illegal Instruction Error");
    default:  // access violations, stack overflow, bad pages
      WriteLineAndExit("Unhandled Memory Exception Error");
  }
}

void OnAbort(int) {
  WriteLineAndExit("Unhandled Abort Error");
}

[[noreturn]] void OnTerminate() {
  WriteLineAndExit("Unhandled Exception Error");
}

}  // namespace

void CatchFatalFaults() {
  // A stack overflow leaves the handler the guard page Windows keeps for it.
  ULONG reserve = 64 * 1024;
  SetThreadStackGuarantee(&reserve);
  SetUnhandledExceptionFilter(OnUnhandledException);
  // abort raises SIGABRT first: the handler's line and exit come before any
  // message box of the C runtime's.
  std::signal(SIGABRT, OnAbort);
  std::set_terminate(OnTerminate);
}

}  // namespace sixshot::desktop
