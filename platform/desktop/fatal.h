// How the desktop program stops when it cannot go on.
#pragma once

#include <string_view>

namespace sixshot::desktop {

// The exit status of every fatal stop: -1 as the system reports it.
inline constexpr int kFatalStatus = 255;

// One line on standard error (and in a message box where no one reads that:
// console.h), then exit status 255.
[[noreturn]] void Fatal(std::string_view message);

// Every fatal fault nothing else handles prints one line naming it and exits
// with status 255, instead of dumping core: a memory fault (stack overflow
// included: the handler has a stack of its own), an arithmetic fault, an
// illegal instruction, an abort and an exception that reaches std::terminate.
// Left out under the sanitizers, which report faults themselves. The stack of
// its own covers the calling thread, so call this from the main thread first.
void CatchFatalFaults();

}  // namespace sixshot::desktop
