#include "tests/board/board_support.h"

#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

#include "replay/end_lines.h"
#include "replay/headless_run.h"
#include "replay/script.h"

extern char** environ;

namespace sixshot::board::testing {
namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

std::string MakeRecording(int seed, int segments) {
  std::mt19937 random(static_cast<unsigned>(seed));
  static const char* const kHeld[] = {"-", "L", "R", "F", "LF", "RF", "UF", "DF", "ULF", "DRF"};
  std::string keys = "# generated play " + std::to_string(seed) + "\n1 - / E\n";
  for (int i = 0; i < segments; ++i) {
    keys += std::to_string(20 + random() % 180) + " " + kHeld[random() % 10] + "\n";
  }
  return WithEndLines(keys);
}

std::string WithEndLines(const std::string& keys) {
  std::vector<replay::Segment> script;
  replay::ScriptError error;
  replay::ParseScript(keys, script, error);
  replay::SessionResult result = replay::RunHeadless(script).result;
  result.version = "1.0";
  return keys + replay::FormatEndLines(result);
}

std::string SubmitBody(const std::string& player, const std::string& key,
                       const std::string& recording) {
  return nlohmann::json{{"player", player}, {"key", key}, {"recording", recording}}.dump();
}

TempFolder::TempFolder() {
  static int made = 0;
  path_ = std::filesystem::temp_directory_path() /
          ("sixshot-board-" + std::to_string(getpid()) + "-" + std::to_string(++made));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

bool WaitUntil(int timeout_ms, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

Reply Request(int port, const std::string& method, const std::string& path, const std::string& body,
              const std::string& authorization) {
  httplib::Client client("127.0.0.1", port);
  client.set_connection_timeout(5);
  client.set_read_timeout(30);
  httplib::Headers headers;
  if (!authorization.empty()) headers.emplace("Authorization", authorization);
  httplib::Result r = method == "POST"     ? client.Post(path, headers, body, "application/json")
                      : method == "DELETE" ? client.Delete(path, headers)
                      : method == "PUT"    ? client.Put(path, headers, body, "application/json")
                                           : client.Get(path, headers);
  Reply reply;
  if (!r) return reply;
  reply.status = r->status;
  reply.body = r->body;
  reply.retry_after = r->get_header_value("Retry-After");
  return reply;
}

BoardProcess::~BoardProcess() {
  if (pid_ > 0) Kill();
}

bool BoardProcess::Start(const std::vector<std::string>& args, const std::string& log,
                         bool serves) {
  log_ = log;
  std::vector<std::string> argv = {SIXSHOT_BOARD_PROGRAM};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> raw;
  for (std::string& a : argv) raw.push_back(a.data());
  raw.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, (log + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0644);
  posix_spawn_file_actions_addopen(&files, 2, (log + ".err").c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                   0644);
  const int failed = posix_spawn(&pid_, raw[0], &files, nullptr, raw.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (failed != 0) {
    pid_ = -1;
    return false;
  }
  if (!serves) return WaitUntil(10000, [&] { return !ReadAll(log + ".out").empty(); });
  return WaitUntil(20000,
                   [&] {
                     const std::string out = ReadAll(log + ".out");
                     const std::size_t at = out.find("127.0.0.1:");
                     if (at == std::string::npos || !running()) return !running();
                     port_ = std::atoi(out.c_str() + at + 10);
                     return true;
                   }) &&
         running() && port_ > 0;
}

bool BoardProcess::running() {
  if (pid_ <= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    pid_ = -1;
    return false;
  }
  return true;
}

void BoardProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
}

int BoardProcess::Stop() {
  if (pid_ <= 0) return -1;
  kill(pid_, SIGTERM);
  int status = 0;
  if (!WaitUntil(10000, [&] { return waitpid(pid_, &status, WNOHANG) == pid_; })) {
    Kill();
    return -1;
  }
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string BoardProcess::Errors() const {
  return ReadAll(log_ + ".err");
}

}  // namespace sixshot::board::testing
