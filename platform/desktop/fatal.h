// How the desktop program stops when it cannot go on.
#pragma once

#include <string_view>

namespace sixshot::desktop {

// One line on standard error, then exit status 255.
[[noreturn]] void Fatal(std::string_view message);

// A memory fault prints its one line and exits with status 255 too, instead of
// dumping core. Left out under the sanitizers, which report faults themselves.
void CatchMemoryFaults();

}  // namespace sixshot::desktop
