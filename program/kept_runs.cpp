#include "program/kept_runs.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "best_runs/run_folder.h"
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

void Warn(const std::string& line) {
  std::fprintf(stderr, "sixshot: %s\n", line.c_str());
}

void WarnAll(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) Warn(line);
}

// The folder, or empty after a warning when the system names none.
std::string Folder() {
  std::string why_not;
  const std::string folder = PlayerDataFolder(why_not);
  if (folder.empty()) Warn("no folder for the best runs: " + why_not);
  return folder;
}

void FinishUnfinished(const best_runs::RunFolder& folder, Clock::duration budget) {
  const Clock::time_point until = Clock::now() + budget;
  std::vector<std::string> notes;
  folder.FinishUnfinished([until] { return Clock::now() < until; }, notes);
  WarnAll(notes);
}

int64_t UnixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

int PrintRunTable() {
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
  std::printf("Best runs in %s\n%s", path.c_str(), best_runs::FormatRunTable(runs).c_str());
  return 0;
}

int Verify(const std::string& path) {
  return replay::ReportVerification(replay::VerifyRecordingFile(path), "sixshot");
}

bool PrepareSession(const std::string& replay_run, session::SessionOptions& session) {
  if (replay_run.empty() && !session.replay_path.empty()) return true;  // a file: no table
  const std::string path = Folder();
  if (path.empty()) {
    if (replay_run.empty()) return true;
    Warn("--replay " + replay_run + ": no table of best runs to play back from");
    return false;
  }
  const best_runs::RunFolder folder(path);
  if (replay_run.empty()) {
    std::string message;
    if (!folder.Make(message)) {
      Warn(message + " (this session is not kept)");
      return true;
    }
    FinishUnfinished(folder, kFinishingAtStart);
    session.table_path = folder.NewRecordingPath(UnixSeconds());
    if (session.table_path.empty()) Warn(path + ": too many sessions begun this second to keep");
    session.after_finish = [folder] {
      std::vector<std::string> notes;
      folder.RemoveUnkept(notes);
      WarnAll(notes);
    };
    return true;
  }
  FinishUnfinished(folder, kFinishingAtStart);
  std::vector<std::string> notes;
  const std::vector<best_runs::KeptRun> runs = folder.ReadRanked(notes);
  const best_runs::KeptRun* run = best_runs::FindRun(runs, replay_run);
  if (run == nullptr) {
    Warn("--replay " + replay_run + ": the table holds " +
         std::to_string(std::min<std::size_t>(runs.size(), best_runs::kKeptBest)) +
         " runs (sixshot --scores lists them)");
    return false;
  }
  session.replay_path = folder.PathOf(run->file);
  if (replay_run != "last") session.show_from = best_runs::WatchFrom(run->result);
  return true;
}

}  // namespace sixshot::program
