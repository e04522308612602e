#include "program/kept_runs.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

#include "best_runs/keep_session.h"
#include "best_runs/run_folder.h"
#include "platform/error_line.h"
#include "program/data_folder.h"
#include "replay/verify.h"

namespace sixshot::program {
namespace {

using Clock = std::chrono::steady_clock;

// How long finishing unfinished recordings may hold up a start, and
// --scores. A million frames (over four hours of play) took 2.1 s on a busy
// 2-core machine (docs/replays.md).
constexpr auto kFinishingAtStart = std::chrono::seconds(5);
constexpr auto kFinishingForTable = std::chrono::seconds(60);

void WarnAll(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) PrintErrorLine(line);
}

// The folder, or empty after a warning when the system names none.
std::string Folder() {
  std::string why_not;
  const std::string folder = PlayerDataFolder(why_not);
  if (folder.empty()) PrintErrorLine("no folder for the best runs: " + why_not);
  return folder;
}

// What --replay may name in the table: "ranks 1 to 7 and last", "rank 1 and
// last", "only last", or "no runs yet".
std::string RunsToName(const std::vector<best_runs::KeptRun>& runs) {
  const std::size_t ranks = best_runs::RankCount(runs);
  if (best_runs::FindRun(runs, "last") == nullptr) return "no runs yet";
  if (ranks == 0) return "only last";
  if (ranks == 1) return "rank 1 and last";
  return "ranks 1 to " + std::to_string(ranks) + " and last";
}

// The table's text with a last column: its header, then each row's state.
std::string WithColumn(const std::string& table, const std::vector<best_runs::KeptRun>& runs,
                       const std::function<std::string(const std::string&)>& column) {
  const std::vector<best_runs::TableRow> rows = best_runs::TableRows(runs);
  std::string out;
  size_t line = 0;
  for (size_t at = 0; at < table.size(); ++line) {
    const size_t end = std::min(table.find('\n', at), table.size());
    out.append(table, at, end - at);
    if (line == 0) {
      out += "  world board";
    } else if (line - 1 < rows.size()) {
      out += "  " + column(rows[line - 1].run->file);
    }
    out += "\n";
    at = end + 1;
  }
  return out;
}

void FinishUnfinished(const best_runs::RunFolder& folder, Clock::duration budget) {
  const Clock::time_point until = Clock::now() + budget;
  std::vector<std::string> notes;
  folder.FinishUnfinished([until] { return Clock::now() < until; }, notes);
  WarnAll(notes);
}

}  // namespace

int PrintRunTable(const std::function<std::string(const std::string& run)>& world_board) {
  const std::string path = Folder();
  if (path.empty()) return 1;
  const best_runs::RunFolder folder(path);
  FinishUnfinished(folder, kFinishingForTable);
  std::vector<std::string> notes;
  const std::vector<best_runs::KeptRun> runs = folder.ReadRanked(notes);
  WarnAll(notes);
  if (runs.empty()) {
    std::printf("No runs kept yet in %s\n", path.c_str());
    return 0;
  }
  std::string table = best_runs::FormatRunTable(runs);
  if (world_board) table = WithColumn(table, runs, world_board);
  std::printf("Best runs in %s\n%s", path.c_str(), table.c_str());
  return 0;
}

int Verify(const std::string& path, uint64_t max_frames) {
  replay::VerifyLimits limits;
  limits.max_frames = max_frames;
  return replay::ReportVerification(replay::VerifyRecordingFile(path, limits), "sixshot");
}

bool PrepareSession(const std::string& replay_run, session::SessionOptions& session) {
  if (replay_run.empty() && !session.replay_path.empty()) return true;  // a file: no table
  const std::string path = Folder();
  if (path.empty()) {
    if (replay_run.empty()) return true;
    PrintErrorLine("--replay " + replay_run + ": no table of best runs to play back from");
    return false;
  }
  const best_runs::RunFolder folder(path);
  FinishUnfinished(folder, kFinishingAtStart);
  if (replay_run.empty()) {
    best_runs::KeptSession kept =
        best_runs::KeepSession(folder, [](const std::string& note) { PrintErrorLine(note); });
    session.table_path = std::move(kept.table_path);
    session.next_table_path = std::move(kept.next_table_path);
    session.after_finish = std::move(kept.after_finish);
    // The title opens the table in the window.
    session.runs_folder = path;
    return true;
  }
  std::vector<std::string> notes;
  const std::vector<best_runs::KeptRun> runs = folder.ReadRanked(notes);
  const best_runs::KeptRun* run = best_runs::FindRun(runs, replay_run);
  if (run == nullptr) {
    PrintErrorLine("--replay " + replay_run + ": no such run; the table holds " + RunsToName(runs) +
                   " (sixshot --scores lists them)");
    return false;
  }
  session.replay_path = folder.PathOf(run->file);
  if (replay_run != "last") session.show_from = best_runs::WatchFrom(run->result);
  return true;
}

}  // namespace sixshot::program
