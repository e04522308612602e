// Fatal faults on Windows: structured exceptions instead of signals, the same
// lines and the same exit status as elsewhere.
#include <io.h>
#include <windows.h>

#include <csignal>
#include <exception>

#include "platform/desktop/fatal.h"

namespace sixshot::desktop {
namespace {

template <size_t N>
[[noreturn]] void WriteLineAndExit(const char (&line)[N]) {
  [[maybe_unused]] const int written = _write(2, line, unsigned(N - 1));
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
      WriteLineAndExit("sixshot: Unhandled Arithmetic Exception Error\n");
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION:
      WriteLineAndExit("sixshot: Unhandled Illegal Instruction Error\n");
    default:  // access violations, stack overflow, bad pages
      WriteLineAndExit("sixshot: Unhandled Memory Exception Error\n");
  }
}

void OnAbort(int) {
  WriteLineAndExit("sixshot: Unhandled Abort Error\n");
}

[[noreturn]] void OnTerminate() {
  WriteLineAndExit("sixshot: Unhandled Exception Error\n");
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
