/*
 * Produces recordings that verify by replaying generated key scripts headless and appending the
 * end lines that replay reaches, then wraps them as submission JSON. Each test gets a fresh
 * temporary folder of its own. BoardProcess starts the real board program as a child with its
 * output in log files, and learns a server's port by reading its standard output. Request sends
 * one cpp-httplib request to that port; a request with no answer leaves status 0.
 */
#include "tests/board/board_support.h"

#include <httplib.h>
#include <signal.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <random>

#include "replay/end_lines.h"
#include "replay/headless_run.h"
#include "replay/script.h"

namespace sixshot::board::testing {
namespace {}  // namespace

std::string MakeRecording(int seed, int segments) {
  // Seeded from `seed` alone, so the same seed always gives the same keys, the same end lines and
  // so the same recording.
  std::mt19937 random(static_cast<unsigned>(seed));
  static const char* const kHeld[] = {"-", "L", "R", "F", "LF", "RF", "UF", "DF", "ULF", "DRF"};
  std::string keys = "# generated play " + std::to_string(seed) + "\n1 - / E\n";
  for (int i = 0; i < segments; ++i) {
    // Each segment holds one of the ten key sets for 20 to 199 frames (20 plus 0 to 179).
    keys += std::to_string(20 + random() % 180) + " " + kHeld[random() % 10] + "\n";
  }
  return WithEndLines(keys);
}

std::string WithEndLines(const std::string& keys) {
  std::vector<replay::Segment> script;
  replay::ScriptError error;
  replay::ParseScript(keys, script, error);
  replay::SessionResult result = replay::RunHeadless(script).result;
  // The version goes into the end line, which then reads "sixshot 1.0" like the hand-written end
  // line in the billion-frames case.
  result.version = "1.0";
  return keys + replay::FormatEndLines(result);
}

std::string SubmitBody(const std::string& player, const std::string& key,
                       const std::string& recording) {
  return nlohmann::json{{"player", player}, {"key", key}, {"recording", recording}}.dump();
}

TempFolder::TempFolder() {
  // The process id keeps folders apart across test processes, and the counter keeps apart several
  // folders made in one process.
  static int made = 0;
  path_ = std::filesystem::temp_directory_path() /
          ("sixshot-board-" + std::to_string(getpid()) + "-" + std::to_string(++made));
  // Clears anything left under the same name by an earlier process with the same id, so the folder
  // always starts empty.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(path_, ignored);
}

Reply Request(int port, const std::string& method, const std::string& path, const std::string& body,
              const std::string& authorization) {
  httplib::Client client("127.0.0.1", port);
  // Waits 5 s to connect and 30 s for an answer.
  client.set_connection_timeout(5);
  client.set_read_timeout(30);
  httplib::Headers headers;
  if (!authorization.empty()) headers.emplace("Authorization", authorization);
  // Any method other than POST, DELETE or PUT is sent as GET.
  httplib::Result r = method == "POST"     ? client.Post(path, headers, body, "application/json")
                      : method == "DELETE" ? client.Delete(path, headers)
                      : method == "PUT"    ? client.Put(path, headers, body, "application/json")
                                           : client.Get(path, headers);
  Reply reply;
  // A refused, reset or timed-out request returns the default Reply with status 0.
  if (!r) return reply;
  reply.status = r->status;
  reply.body = r->body;
  reply.retry_after = r->get_header_value("Retry-After");
  return reply;
}

BoardProcess::~BoardProcess() = default;

bool BoardProcess::Start(const std::vector<std::string>& args, const std::string& log,
                         bool serves) {
  log_ = log;
  std::vector<std::string> argv = {SIXSHOT_BOARD_PROGRAM};
  argv.insert(argv.end(), args.begin(), args.end());
  if (!child_.Start(argv, {}, log + ".out", log + ".err")) return false;
  // A verify-only process prints no port, so any output within 10 s counts as started.
  if (!serves)
    return WaitUntil(10000, [&] { return !sixshot::testing::ReadFile(log + ".out").empty(); });
  return WaitUntil(20000,
                   [&] {
                     const std::string out = sixshot::testing::ReadFile(log + ".out");
                     const std::size_t at = out.find("127.0.0.1:");
                     // Before the address appears, a child that has exited ends the wait, and the
                     // running check after the wait then fails Start.
                     if (at == std::string::npos || !child_.running()) return !child_.running();
                     port_ = std::atoi(out.c_str() + at + 10);
                     return true;
                   }) &&
         child_.running() && port_ > 0;
}

bool BoardProcess::running() {
  return child_.running();
}

void BoardProcess::Kill() {
  child_.Kill();
}

int BoardProcess::Stop() {
  // A child that is not running gives -1, as does one that will not exit within 10 s of SIGTERM
  // and so is killed.
  if (!child_.running()) return -1;
  kill(child_.pid(), SIGTERM);
  int status = -1;
  if (!child_.WaitForExit(10000, status)) {
    child_.Kill();
    return -1;
  }
  return status;
}

std::string BoardProcess::Errors() const {
  return sixshot::testing::ReadFile(log_ + ".err");
}

}  // namespace sixshot::board::testing
