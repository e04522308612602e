// What the simulator programs need from the operating system, in one file per system
// (system_posix.cpp, system_windows.cpp).
#pragma once

#include <cstddef>

namespace sixshot::sim {

// The standard streams pass bytes as they are: a trace and the messages have LF line ends on
// every system, and a script read from standard input is read byte for byte.
void UseBinaryStdio();

// Bytes of heap in use now, for the soak's flat-memory check.
std::size_t HeapInUse();

}  // namespace sixshot::sim
