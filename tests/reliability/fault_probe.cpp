// A tiny program with the game's fatal-fault handler that commits the fault
// named by its argument, so each one can be met for real: the handler must
// print its line and end with status 255 even when the fault is a stack
// overflow, which leaves no stack to run on.
#include <cstdlib>
#include <stdexcept>
#include <string_view>
#include <thread>

#include "platform/desktop/fatal.h"

namespace {

volatile int never = -1;  // keeps the recursion from looking endless to the compiler

[[gnu::noinline]] int Recurse(int depth) {
  volatile char frame[1024];
  frame[0] = char(depth);
  if (depth == never) return 0;
  return Recurse(depth + 1) + frame[0];
}

[[gnu::noinline]] void Throw() {
  throw std::runtime_error("out of a noexcept function");
}

void ThrowThrough() noexcept {
  Throw();
}

}  // namespace

int main(int argc, char** argv) {
  sixshot::desktop::CatchFatalFaults();
  const std::string_view fault = argc > 1 ? argv[1] : "";
  if (fault == "stack-overflow") return Recurse(0);
  if (fault == "null-write") {
    int* volatile nowhere = nullptr;
    *nowhere = 1;
  }
  if (fault == "divide-by-zero") {
    volatile int dividend = 7;
    volatile int zero = 0;
    return dividend / zero;
  }
  if (fault == "illegal-instruction") __builtin_trap();
  if (fault == "abort") std::abort();
  if (fault == "noexcept-throw") ThrowThrough();
  if (fault == "thread-throw") {
    std::thread([] { throw std::runtime_error("out of a thread"); }).join();
  }
  return 2;  // no such fault
}
