// Files of runs in the page (best_runs/runs_file.h): Download all writes every
// kept run into one, and Open recording... given one adds its runs to the
// table, as the desktop's --replay FILE does.
#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "best_runs/add_runs.h"
#include "best_runs/run_folder.h"
#include "best_runs/runs_file.h"
#include "platform/error_line.h"
#include "program/web/page_runs.h"
#include "replay/script_file.h"

namespace {

using Clock = std::chrono::steady_clock;

// Where Download all's file is made for the page to read.
constexpr char kRunsFilePath[] = "/recordings/runs.txt";
// How long verifying a file's runs may hold up the page: a run not verified
// by then is refused (and added when the file is opened again).
constexpr auto kVerifyingTime = std::chrono::seconds(5);

std::string g_answer;  // the last text given to the page

}  // namespace

extern "C" {
// Download all: every kept run (the ten best and the last, best first) in one
// file of runs; its path, or empty when none could be written.
EMSCRIPTEN_KEEPALIVE const char* sixshot_runs_file() {
  using namespace sixshot;
  const best_runs::RunFolder folder(program::web::kRunsFolder);
  std::vector<std::string> notes;
  std::vector<best_runs::KeptRun> ranked = folder.ReadRanked(notes);
  const best_runs::KeptRun* last = best_runs::LastRun(ranked);
  std::vector<best_runs::NamedRun> runs;
  for (std::size_t i = 0; i < ranked.size(); ++i) {
    if (i >= best_runs::kKeptBest && &ranked[i] != last) continue;
    std::string text, message;
    if (replay::ReadScriptFile(folder.PathOf(ranked[i].file), text, message)) {
      runs.push_back({ranked[i].file, std::move(text)});
    } else {
      notes.push_back(message);
    }
  }
  for (const std::string& note : notes) PrintErrorLine(note);
  const std::string text = best_runs::FormatRunsFile(runs);
  std::FILE* file = std::fopen(kRunsFilePath, "wb");
  bool ok = file != nullptr && std::fwrite(text.data(), 1, text.size(), file) == text.size();
  if (file != nullptr) ok = std::fclose(file) == 0 && ok;
  g_answer = ok ? kRunsFilePath : "";
  return g_answer.c_str();
}

// Open recording... with the file at `path` (named `shown_as` on the player's
// disk): empty when it is no file of runs (it is a recording to play back);
// otherwise its runs are added to the table (best_runs/add_runs.h) and the
// answer is one line for the page, "error: " and the fault for a bad file.
EMSCRIPTEN_KEEPALIVE const char* sixshot_add_runs(const char* path, const char* shown_as) {
  using namespace sixshot;
  std::string text, message;
  if (!replay::ReadScriptFile(path, text, message)) {
    g_answer = "error: " + ErrorLine(shown_as + message.substr(std::string(path).size()));
    return g_answer.c_str();
  }
  if (!best_runs::IsRunsFile(text)) {
    g_answer.clear();
    return g_answer.c_str();
  }
  const best_runs::RunsFileRead read = best_runs::ReadRunsFile(text);
  if (!read.ok) {
    g_answer = "error: " + ErrorLine(std::string(shown_as) + ":" + std::to_string(read.line) +
                                     ": " + read.what);
    return g_answer.c_str();
  }
  const Clock::time_point until = Clock::now() + kVerifyingTime;
  const best_runs::AddedRuns added = best_runs::AddRuns(
      best_runs::RunFolder(program::web::kRunsFolder), read.runs,
      [until] { return Clock::now() < until; }, shown_as);
  for (const std::string& note : added.notes) PrintErrorLine(note);
  g_answer = best_runs::DescribeAddedRuns(added, shown_as);
  if (!added.notes.empty()) g_answer += " (" + added.notes.front() + ")";
  return g_answer.c_str();
}
}
