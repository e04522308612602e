#include "tests/support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace sixshot::testing {

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    const size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string candidate = dirs.substr(start, end - start) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool WaitUntil(int timeout_ms, const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

const std::string& TestDataHome() {
  static const std::string folder =
      (std::filesystem::temp_directory_path() / ("sixshot-test-data-" + std::to_string(getpid())))
          .string();
  // Registered once the name is made, so that it runs before the name goes.
  static const bool removed_at_exit = std::atexit([] {
                                        std::error_code ignored;
                                        std::filesystem::remove_all(TestDataHome(), ignored);
                                      }) == 0;
  (void)removed_at_exit;
  return folder;
}

ChildProcess::~ChildProcess() {
  Kill();
}

bool ChildProcess::Start(const std::vector<std::string>& argv,
                         const std::vector<std::string>& extra_env, const std::string& stdout_path,
                         const std::string& stderr_path) {
  // The extra variables replace any of the same name.
  std::vector<std::string> env_strings = extra_env;
  const auto given = [&](const std::string& name) {
    for (const std::string& extra : env_strings) {
      if (extra.rfind(name, 0) == 0) return true;
    }
    return false;
  };
  if (!given("XDG_DATA_HOME=")) env_strings.push_back("XDG_DATA_HOME=" + TestDataHome());
  // Nor does it read or write the machine's settings.
  if (!given("XDG_CONFIG_HOME=")) {
    env_strings.push_back("XDG_CONFIG_HOME=" + TestDataHome() + "/config");
  }
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry = *e;
    if (!given(entry.substr(0, entry.find('=') + 1))) env_strings.push_back(entry);
  }
  std::vector<char*> env;
  for (std::string& e : env_strings) env.push_back(e.data());
  env.push_back(nullptr);
  std::vector<std::string> args = argv;
  std::vector<char*> arg_pointers;
  for (std::string& a : args) arg_pointers.push_back(a.data());
  arg_pointers.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const char* out = stdout_path.empty() ? "/dev/null" : stdout_path.c_str();
  const char* err = stderr_path.empty() ? "/dev/null" : stderr_path.c_str();
  posix_spawn_file_actions_addopen(&actions, 1, out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  const int failed =
      posix_spawnp(&pid_, arg_pointers[0], &actions, nullptr, arg_pointers.data(), env.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) pid_ = -1;
  return failed == 0;
}

bool ChildProcess::StartTiedToThisThread(const std::vector<std::string>& argv) {
  std::vector<std::string> args = argv;
  std::vector<char*> arg_pointers;
  for (std::string& a : args) arg_pointers.push_back(a.data());
  arg_pointers.push_back(nullptr);
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ < 0) return false;
  if (pid_ == 0) {
    // Only async-signal-safe calls between fork and exec.
    if (prctl(PR_SET_PDEATHSIG, SIGTERM) != 0 || getppid() != parent) _exit(127);
    const int null_in = open("/dev/null", O_RDONLY);
    const int null_out = open("/dev/null", O_WRONLY);
    if (null_in < 0 || null_out < 0) _exit(127);
    dup2(null_in, 0);
    dup2(null_out, 1);
    dup2(null_out, 2);
    execvp(arg_pointers[0], arg_pointers.data());
    _exit(127);
  }
  return true;
}

bool ChildProcess::WaitForExit(int timeout_ms, int& status) {
  if (pid_ < 0) return false;
  int raw = 0;
  const bool ended = WaitUntil(timeout_ms, [&] { return waitpid(pid_, &raw, WNOHANG) == pid_; });
  if (!ended) return false;
  pid_ = -1;
  status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return true;
}

bool ChildProcess::running() {
  if (pid_ < 0) return false;
  int raw = 0;
  if (waitpid(pid_, &raw, WNOHANG) == pid_) {
    pid_ = -1;
    return false;
  }
  return true;
}

void ChildProcess::Kill() {
  if (pid_ < 0) return;
  kill(pid_, SIGKILL);
  int raw = 0;
  waitpid(pid_, &raw, 0);
  pid_ = -1;
}

}  // namespace sixshot::testing
