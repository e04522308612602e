/*
 * Reads a file of runs, then either verifies each run or adds them all to the player's table. Both
 * paths go through ReadRuns, which prints one error line and leads to status 2 when the file
 * cannot be read or parsed. Before either is called, IsRunsFilePath decides from the file's first
 * bytes whether a path is such a file.
 */
#include "program/files_of_runs.h"

#include <chrono>
#include <cstdio>

#include "best_runs/add_runs.h"
#include "best_runs/run_folder.h"
#include "best_runs/runs_file.h"
#include "platform/error_line.h"
#include "program/data_folder.h"
#include "program/kept_runs.h"
#include "replay/script_file.h"
#include "replay/verify.h"

namespace sixshot::program {
namespace {

// Verifying the runs of a file may take this long in all (as --scores may take
// to finish recordings): a run not verified by then is refused.
constexpr auto kVerifyingTime = std::chrono::seconds(60);

constexpr int kBadFile = 2;

// The runs of the file at `path`, or false after its one line.
bool ReadRuns(const std::string& path, best_runs::RunsFileRead& read) {
  std::string text, message;
  if (!replay::ReadScriptFile(path, text, message)) {
    PrintErrorLine(message);
    return false;
  }
  read = best_runs::ReadRunsFile(text);
  if (!read.ok) PrintErrorLine(path + ":" + std::to_string(read.line) + ": " + read.what);
  return read.ok;
}

}  // namespace

bool IsRunsFilePath(const std::string& path) {
  if (path.empty() || path == "-") return false;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  char start[32] = {};
  // At most 32 bytes are read, and a shorter file gives only what it holds. IsRunsFile judges from
  // that start alone.
  const std::size_t n = std::fread(start, 1, sizeof start, file);
  std::fclose(file);
  return best_runs::IsRunsFile(std::string_view(start, n));
}

int VerifyRunsFile(const std::string& path) {
  best_runs::RunsFileRead read;
  if (!ReadRuns(path, read)) return kBadFile;
  int status = 0;
  for (const best_runs::NamedRun& run : read.runs) {
    const replay::Verification verified =
        replay::VerifyRecordingText(run.text, path + ": " + run.name);
    // A verified run prints its line on standard output and does not change the status.
    if (verified.verdict == replay::Verification::kVerified) {
      std::printf("%s: %s\n", run.name.c_str(), verified.message.c_str());
      continue;
    }
    const int failed = replay::ReportVerification(verified, "sixshot");
    // Only the first failing run sets the status, so later failures are still reported but cannot
    // change it.
    if (status == 0) status = failed;
  }
  return status;
}

int AddRunsFile(const std::string& path) {
  best_runs::RunsFileRead read;
  if (!ReadRuns(path, read)) return kBadFile;
  std::string why_not;
  const std::string folder = PlayerDataFolder(why_not);
  if (folder.empty()) {
    PrintErrorLine(path + ": no table of best runs to add to: " + why_not);
    return kBadFile;
  }
  using Clock = std::chrono::steady_clock;
  // One deadline is shared by all the runs. AddRuns asks the lambda whether time is left before
  // verifying each one.
  const Clock::time_point until = Clock::now() + kVerifyingTime;
  const best_runs::AddedRuns added = best_runs::AddRuns(
      best_runs::RunFolder(folder), read.runs, [until] { return Clock::now() < until; }, path);
  for (const std::string& note : added.notes) PrintErrorLine(note);
  std::printf("%s\n", best_runs::DescribeAddedRuns(added, path).c_str());
  const int table = PrintRunTable();
  // Any refused run makes the status 1. Otherwise the status is the one from printing the table.
  return added.refused > 0 ? 1 : table;
}

}  // namespace sixshot::program
