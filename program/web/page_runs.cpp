#include "program/web/page_runs.h"

#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <utility>
#include <vector>

#include "best_runs/keep_session.h"
#include "best_runs/run_folder.h"
#include "platform/error_line.h"
#include "program/web/page.h"
#include "replay/recording_file.h"

namespace sixshot::program::web {
namespace {

using Clock = std::chrono::steady_clock;

// How long finishing the recordings of closed pages may hold up the page: a
// million frames took 2.1 s natively on a busy 2-core machine.
constexpr auto kFinishingTime = std::chrono::seconds(3);

// The body is JavaScript, which clang-format would break.
// clang-format off
EM_JS(void, sixshot_tell_page_runs_changed, (), {
  const tell = Module["runsChanged"];
  if (tell) tell();
});
// clang-format on

std::string Quoted(const std::string& text) {
  // Names and dates are digits, letters, '-', '.', ':' and spaces.
  return "\"" + text + "\"";
}

}  // namespace

void TidyRuns() {
  const best_runs::RunFolder folder(kRunsFolder);
  std::string message;
  if (!folder.Make(message)) {
    PrintErrorLine(message);
    return;
  }
  const Clock::time_point until = Clock::now() + kFinishingTime;
  std::vector<std::string> notes;
  folder.FinishUnfinished([until] { return Clock::now() < until; }, notes);
  folder.RemoveUnkept([until] { return Clock::now() < until; }, notes);
  for (const std::string& note : notes) PrintErrorLine(note);
}

void KeepSession(session::SessionOptions& options) {
  best_runs::KeptSession kept = best_runs::KeepSession(
      best_runs::RunFolder(kRunsFolder), [](const std::string& note) { PrintErrorLine(note); });
  options.table_path = std::move(kept.table_path);
  options.next_table_path = std::move(kept.next_table_path);
  if (kept.after_finish) {
    options.after_finish = [trim = std::move(kept.after_finish)] {
      trim();
      sixshot_tell_page_runs_changed();
    };
  }
}

uint64_t WatchFrom(const std::string& name) {
  std::vector<std::string> notes;
  for (const best_runs::KeptRun& run : best_runs::RunFolder(kRunsFolder).ReadRanked(notes)) {
    if (run.file == name) return best_runs::WatchFrom(run.result);
  }
  return 0;
}

std::string RunTableJson(const best_runs::KeptRun* now) {
  std::vector<std::string> notes;
  std::vector<best_runs::KeptRun> runs = best_runs::RunFolder(kRunsFolder).ReadRanked(notes);
  if (now != nullptr) {
    runs.push_back(*now);
    best_runs::RankRuns(runs);
  }
  std::string json = "[";
  for (const best_runs::TableRow& row : best_runs::TableRows(runs)) {
    const best_runs::KeptRun& run = *row.run;
    const replay::GameResult* best = run.result.Best();
    if (json.size() > 1) json += ",";
    json += "{\"rank\":" + Quoted(row.rank) + ",\"file\":" + Quoted(run.file) +
            ",\"score\":" + (best ? std::to_string(best->score) : "null") +
            ",\"level\":" + (best ? std::to_string(best->level) : "null") +
            ",\"games\":" + std::to_string(run.result.games) +
            ",\"frames\":" + std::to_string(run.result.frames) +
            ",\"date\":" + Quoted(best_runs::RunDate(run.file)) +
            ",\"now\":" + (now != nullptr && run.file == now->file ? "true" : "false") + "}";
  }
  return json + "]";
}

}  // namespace sixshot::program::web

namespace {

// The session being played, while its recording for the table is still being
// written; false otherwise.
bool SessionNow(sixshot::best_runs::KeptRun& now) {
  namespace fs = std::filesystem;
  sixshot::session::Session* session = sixshot::program::web::PageSession();
  if (session == nullptr || !session->is_open() || session->table_path().empty()) return false;
  const std::string table_path = session->table_path();
  std::error_code error;
  if (!fs::exists(sixshot::replay::RecordingFile::TemporaryPath(table_path), error)) {
    return false;
  }
  now.file = fs::path(table_path).filename().string();
  now.result = sixshot::replay::SessionSummary::Of(session->ResultSoFar());
  return true;
}

std::string g_table;  // the last table given to the page

}  // namespace

extern "C" {
// The page, once it has copied the stored recordings into the folder: 1 when
// they have been finished and trimmed; 0 when the session has already begun
// (its own recording would look unfinished: they wait for the next time).
EMSCRIPTEN_KEEPALIVE int sixshot_tidy_runs() {
  sixshot::session::Session* session = sixshot::program::web::PageSession();
  if (session == nullptr || session->is_open()) return 0;
  sixshot::program::web::TidyRuns();
  return 1;
}
// The table as JSON (RunTableJson), with the session being played.
EMSCRIPTEN_KEEPALIVE const char* sixshot_run_table() {
  sixshot::best_runs::KeptRun now;
  g_table = sixshot::program::web::RunTableJson(SessionNow(now) ? &now : nullptr);
  return g_table.c_str();
}
// The name of the session's own recording in the folder; empty when it has
// none.
EMSCRIPTEN_KEEPALIVE const char* sixshot_kept_run_name() {
  sixshot::best_runs::KeptRun now;
  g_table = SessionNow(now) ? now.file : std::string();
  return g_table.c_str();
}
// Whether `name` is one the program gives a recording in the folder (1) or
// not (0): a run's name, or, unless `finished_only`, such a name with .part or
// .broken. The page stores, copies and offers only such files.
EMSCRIPTEN_KEEPALIVE int sixshot_is_run_file(const char* name, int finished_only) {
  return sixshot::best_runs::IsFolderFileName(name, finished_only != 0) ? 1 : 0;
}
// Plays back the kept run `name` from a second before its best game, in place
// of recording a game: 1, 0 or -1 as sixshot_play_back, and -2 when the folder
// holds no such run.
EMSCRIPTEN_KEEPALIVE int sixshot_watch_run(const char* name) {
  constexpr int kNoSuchRun = -2;
  if (!sixshot::best_runs::IsRunFileName(name)) return kNoSuchRun;
  const uint64_t from = sixshot::program::web::WatchFrom(name);
  if (from == 0) return kNoSuchRun;
  return sixshot::program::web::PlayBack(
      std::string(sixshot::program::web::kRunsFolder) + "/" + name, name, from);
}
}
