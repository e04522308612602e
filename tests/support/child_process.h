// Child processes for tests: programs looked up on the PATH, started with extra
// environment variables and their output in files, waited for with a time-out
// and killed if they are still running when the test lets go of them.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace sixshot::testing {

// True when a program of this name is on the PATH.
bool OnPath(const std::string& program);

// Polls every 10 ms until done() or the time runs out; false on time-out.
bool WaitUntil(int timeout_ms, const std::function<bool()>& done);

// The whole of a file a child wrote (its standard error, say); "" when it is
// missing.
std::string ReadFile(const std::filesystem::path& path);

// The data folder every child gets as XDG_DATA_HOME unless the test gives
// one: a folder of this test process's own, removed when it ends, so that no
// program a test starts keeps its runs in the machine's home (its config/ is
// every child's XDG_CONFIG_HOME, for the settings, likewise).
const std::string& TestDataHome();

class ChildProcess {
 public:
  ChildProcess() = default;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ~ChildProcess();  // kills a child still running

  // Runs argv[0] (looked up on the PATH) with extra NAME=value variables
  // (XDG_DATA_HOME: TestDataHome() unless given) and its standard output and
  // error in the given files ("" for /dev/null).
  bool Start(const std::vector<std::string>& argv, const std::vector<std::string>& extra_env,
             const std::string& stdout_path, const std::string& stderr_path);
  // The same for a server the test process keeps until it ends, however it
  // ends (a suite may leave its X server to the end, as the program leaves its
  // display): the kernel ends the child with the thread that started it.
  bool StartTiedToThisThread(const std::vector<std::string>& argv);
  // Waits up to timeout_ms; true with the exit status (or 128 + signal).
  bool WaitForExit(int timeout_ms, int& status);
  bool running();
  void Kill();
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

}  // namespace sixshot::testing
