/*
 * Maps the folder's names to paths, and ranks, checks and trims the recordings in it. ReadRanked
 * lists the folder, keeps only run names, reads each through ReadOwnText, keeps those that pass
 * the cheap check and ranks them. RemoveUnkept builds on that ranking and replays each kept row in
 * full before any file outside the table goes. Only the folder's path is held, so every method is
 * const and reads the disk anew.
 */
#include "best_runs/run_folder.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "best_runs/folder_files.h"
#include "replay/own_file.h"
#include "replay/recording_check.h"
#include "replay/recording_file.h"
#include "replay/verify.h"

namespace sixshot::best_runs {

using namespace replay;

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPartSuffix = ".part";
constexpr std::string_view kBrokenSuffix = ".broken";

bool EndsWith(std::string_view text, std::string_view suffix) {
  // Strictly longer, so a name that is only the suffix does not match.
  return text.size() > suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

bool IsFolderFileName(std::string_view name, bool finished_only) {
  if (IsRunFileName(name)) return true;
  if (finished_only) return false;
  for (const std::string_view suffix : {kPartSuffix, kBrokenSuffix}) {
    // For example, "19700102-010101.rec.part" strips to a run's name and passes.
    if (EndsWith(name, suffix) && IsRunFileName(name.substr(0, name.size() - suffix.size()))) {
      return true;
    }
  }
  return false;
}

std::string RunFolder::PathOf(const std::string& name) const {
  return (fs::path(path_) / name).string();
}

bool RunFolder::Make(std::string& message) const {
  std::error_code error;
  fs::create_directories(path_, error);
  // create_directories reports no error when the folder is already there, so is_directory is still
  // asked: a regular file of that name fails here as not a folder.
  if (!error && fs::is_directory(path_, error)) return true;
  message = path_ + ": cannot make the folder for the best runs: " +
            (error ? error.message() : std::string("not a folder"));
  return false;
}

std::string RunFolder::NewRecordingPath(int64_t unix_seconds, int from) const {
  // A `from` below 1 starts at serial 1; past kMaxSameSecond no name is given.
  for (int serial = std::max(from, 1); serial <= kMaxSameSecond; ++serial) {
    const std::string path = PathOf(RunFileName(unix_seconds, serial));
    // The temporary name is checked too, so a new recording never lands on one still being written
    // or left by a crash.
    if (!NameTaken(path) && !NameTaken(RecordingFile::TemporaryPath(path))) return path;
  }
  return {};
}

std::vector<KeptRun> RunFolder::ReadRanked(std::vector<std::string>& notes) const {
  std::vector<KeptRun> runs;
  for (const std::string& name : NamesIn(path_)) {
    if (!IsRunFileName(name)) continue;
    const std::string path = PathOf(name);
    std::string text, message;
    if (!ReadOwnText(path, text, message)) {
      notes.push_back(message + ", not ranked");
      continue;
    }
    const RecordingCheck check = CheckRecording(text, path, kMaxVerifyFrames, false);
    if (check.outcome == RecordingCheck::kPasses) {
      runs.push_back({name, check.summary});
    } else if (check.outcome == RecordingCheck::kNothingToVerify) {
      notes.push_back(path + ": no end lines, not ranked");
    } else {
      notes.push_back(check.message + ", not ranked");
    }
  }
  RankRuns(runs);
  return runs;
}

void RunFolder::RemoveUnkept(const std::function<bool()>& keep_going,
                             std::vector<std::string>& notes) const {
  std::vector<std::string> ignored;
  // The cheap check's notes are dropped: this method reports only on what it replays.
  std::vector<KeptRun> ranked = ReadRanked(ignored);
  std::set<std::string> proven;
  VerifyLimits limits;
  limits.keep_going = keep_going;
  for (;;) {
    const std::vector<std::string> remove = RunsToRemove(ranked);
    if (remove.empty()) return;
    // Before a run goes, every run kept in its place must replay to what it
    // states: a file that only claims a score keeps no run out.
    std::string refused;
    for (const TableRow& row : TableRows(ranked)) {
      // Rows proven in an earlier round are not replayed again.
      if (proven.count(row.run->file) != 0) continue;
      const std::string path = PathOf(row.run->file);
      std::string text, message;
      Verification v;
      if (ReadOwnText(path, text, message)) {
        v = VerifyRecordingText(text, path, limits);
      } else {
        v.message = message;
      }
      if (v.verdict == Verification::kVerified) {
        proven.insert(row.run->file);
        continue;
      }
      if (v.verdict == Verification::kTooLong) {
        notes.push_back(path + ": not verified in the time there was: no run removed this time");
        // On kTooLong nothing is removed this call, not even runs already out of the table, and
        // the rest waits for the next call.
        return;
      }
      notes.push_back(v.message + " (left alone: it keeps no run out of the table)");
      refused = row.run->file;
      break;
    }
    if (refused.empty()) {
      for (const std::string& name : remove) {
        std::error_code error;
        // Each name is checked again as a regular file of its own just before it is removed.
        if (IsOwnFile(PathOf(name))) fs::remove(PathOf(name), error);
        if (error) notes.push_back(PathOf(name) + ": cannot remove: " + error.message());
      }
      return;
    }
    // The refused run came from TableRows(ranked), so it is found. Dropping it lets the next run
    // move up into the table, to be proven in the next round. Each round shortens `ranked`, so the
    // loop ends.
    ranked.erase(std::find_if(ranked.begin(), ranked.end(),
                              [&refused](const KeptRun& run) { return run.file == refused; }));
  }
}

}  // namespace sixshot::best_runs
