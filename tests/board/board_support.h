// What the board's tests share: recordings that verify (made by replaying
// generated keys headless), a folder of the test's own, the real
// sixshot-board started as a child on a free loopback port, and requests to it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace sixshot::board::testing {

// A finished recording of generated play (`seed` chooses the keys, and so
// the run's id), with the end lines its replay reaches.
std::string MakeRecording(int seed, int segments = 12);
// Keys with the end lines their replay reaches.
std::string WithEndLines(const std::string& keys);

// {"player": ..., "key": ..., "recording": ...}
std::string SubmitBody(const std::string& player, const std::string& key,
                       const std::string& recording);

class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

using sixshot::testing::WaitUntil;

struct Reply {
  int status = 0;  // 0: no answer (refused, reset)
  std::string body;
  std::string retry_after;
};

// One request to 127.0.0.1:port.
Reply Request(int port, const std::string& method, const std::string& path,
              const std::string& body = "", const std::string& authorization = "");

// The real server as a child process. Stops it (SIGKILL) if still running.
class BoardProcess {
 public:
  BoardProcess() = default;
  ~BoardProcess();
  BoardProcess(const BoardProcess&) = delete;
  BoardProcess& operator=(const BoardProcess&) = delete;
  // Starts sixshot-board with `args`; its output goes to `log` + ".out"/".err".
  // For a server (not --verify-only), waits until it says its port.
  bool Start(const std::vector<std::string>& args, const std::string& log, bool serves = true);
  int port() const { return port_; }
  void Kill();                 // SIGKILL, and waits for it
  int Stop();                  // SIGTERM; its exit status (or 128 + signal)
  std::string Errors() const;  // what it wrote on standard error
  bool running();

 private:
  sixshot::testing::ChildProcess child_;
  int port_ = 0;
  std::string log_;
};

}  // namespace sixshot::board::testing
