// Every fatal fault ends the program with one line naming it on standard error
// and exit status 255: faults met for real in a small program with the game's
// handler (a stack overflow among them), and the real game killed by each
// fatal signal while it runs in a private X server.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/case_names.h"
#include "tests/support/x_session.h"

namespace sixshot::testing {
namespace {

using testkit::PrintTo;

namespace fs = std::filesystem;

// Each fault class has one fixed line, shared by the probe cases and the signal cases:
// stack-overflow, null-write, SIGSEGV and SIGBUS all expect the memory line.
constexpr const char* kMemoryLine = "sixshot: Unhandled Memory Exception Error";
constexpr const char* kArithmeticLine = "sixshot: Unhandled Arithmetic Exception Error";
constexpr const char* kIllegalLine = "sixshot: Unhandled Illegal Instruction Error";
constexpr const char* kAbortLine = "sixshot: Unhandled Abort Error";
constexpr const char* kExceptionLine = "sixshot: Unhandled Exception Error";

// The name holds this test process's id and the case name, so two cases, or two runs of the suite
// at once, get different files.
fs::path ErrorFile(const std::string& name) {
  return fs::path(::testing::TempDir()) /
         ("sixshot_fault_" + std::to_string(getpid()) + "_" + name + ".txt");
}

// The expected line is compared without its trailing newline; the tests add the "\n" themselves.
struct ProbeCase {
  const char* fault;  // the probe's argument, and the test's name
  const char* line;
};

// gtest prints a failing parameter through this PrintTo, so a failure shows the fault's name
// rather than the struct's raw bytes.
void PrintTo(const ProbeCase& c, std::ostream* out) {
  *out << c.fault;
}

class FaultMetForReal : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(FaultMetForReal, PrintsItsLineAndExits255) {
  const ProbeCase& c = GetParam();
  const fs::path errors = ErrorFile(c.fault);
  ChildProcess probe;
  // Only standard error is sent to a file, so its whole content can be compared below.
  ASSERT_TRUE(probe.Start({SIXSHOT_FAULT_PROBE, c.fault}, {}, "", errors.string()));
  int status = -1;
  ASSERT_TRUE(probe.WaitForExit(10000, status)) << "still running";
  EXPECT_EQ(status, 255);
  // The probe has no other libraries to speak before it, so its standard error must be exactly the
  // one line, with nothing before or after.
  EXPECT_EQ(ReadFile(errors), std::string(c.line) + "\n");
  fs::remove(errors);
}

// gtest names may hold only letters, digits and underscores, so "stack-overflow" becomes
// "stack_overflow".
std::string ProbeName(const ::testing::TestParamInfo<ProbeCase>& info) {
  std::string name = info.param.fault;
  for (char& ch : name) {
    if (ch == '-') ch = '_';
  }
  return name;
}

// noexcept-throw and thread-throw both expect the exception line: in each, an exception leaves
// code that cannot pass it on.
INSTANTIATE_TEST_SUITE_P(Faults, FaultMetForReal,
                         ::testing::Values(ProbeCase{"stack-overflow", kMemoryLine},
                                           ProbeCase{"null-write", kMemoryLine},
                                           ProbeCase{"divide-by-zero", kArithmeticLine},
                                           ProbeCase{"illegal-instruction", kIllegalLine},
                                           ProbeCase{"abort", kAbortLine},
                                           ProbeCase{"noexcept-throw", kExceptionLine},
                                           ProbeCase{"thread-throw", kExceptionLine}),
                         ProbeName);

struct SignalCase {
  const char* name;
  int signal;
  const char* line;
};

class GameKilled : public ::testing::TestWithParam<SignalCase> {};

// The line is the program's last words, and said once (other libraries may
// have written warnings of their own before it).
TEST_P(GameKilled, PrintsItsLineAndExits255) {
  if (!XvfbAvailable()) GTEST_SKIP() << "no Xvfb on this machine";
  const SignalCase& c = GetParam();
  XvfbServer server;
  std::string error;
  ASSERT_TRUE(server.Start(800, 600, error)) << error;
  XConnection x;
  ASSERT_TRUE(x.Open(server.display_name()));
  const fs::path errors = ErrorFile(c.name);
  ChildProcess game;
  ASSERT_TRUE(game.Start({SIXSHOT_PROGRAM},
                         {"DISPLAY=" + server.display_name(), "SDL_AUDIODRIVER=dummy"}, "",
                         errors.string()));
  // Waiting for the window puts the signal in the running game rather than in its start-up.
  ASSERT_NE(x.FindWindow("Sixshot", 15000), 0u) << "no window; stderr: " << ReadFile(errors);
  // The signal comes from outside the game; status 255 below shows the game ended through its
  // handler rather than being killed by the signal.
  ASSERT_EQ(kill(game.pid(), c.signal), 0);
  int status = -1;
  ASSERT_TRUE(game.WaitForExit(10000, status)) << "still running";
  EXPECT_EQ(status, 255);
  const std::string said = ReadFile(errors);
  const std::string line = std::string(c.line) + "\n";
  // The size check comes first because, with a shorter text, the unsigned start position would
  // wrap around and compare would throw instead of failing.
  EXPECT_TRUE(said.size() >= line.size() &&
              said.compare(said.size() - line.size(), line.size(), line) == 0)
      << said;
  // find and rfind give the same position only if the line occurs once; the check above has
  // already shown it is there.
  EXPECT_EQ(said.find(c.line), said.rfind(c.line)) << said;
  fs::remove(errors);
}

// Signal names such as "SIGSEGV" are already valid gtest names, so they are used as they stand.
std::string SignalName(const ::testing::TestParamInfo<SignalCase>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Signals, GameKilled,
                         ::testing::Values(SignalCase{"SIGSEGV", SIGSEGV, kMemoryLine},
                                           SignalCase{"SIGBUS", SIGBUS, kMemoryLine},
                                           SignalCase{"SIGFPE", SIGFPE, kArithmeticLine},
                                           SignalCase{"SIGILL", SIGILL, kIllegalLine},
                                           SignalCase{"SIGABRT", SIGABRT, kAbortLine}),
                         SignalName);

}  // namespace
}  // namespace sixshot::testing
