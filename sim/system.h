// What the simulator programs need from the operating system, in one file per system
// (system_posix.cpp, system_windows.cpp).
#pragma once

#include <cstddef>

namespace sixshot::sim {

// Standard output writes bytes as they are, so a trace has LF line ends on every system.
void UseBinaryStdout();

// Bytes of heap in use now, for the soak's flat-memory check.
std::size_t HeapInUse();

}  // namespace sixshot::sim
