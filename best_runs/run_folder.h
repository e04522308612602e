// The folder that keeps the player's best runs (best_runs.h) on disk: new
// recordings' names, recordings a crash or a kill left unfinished, the ranked
// table and the removal of the runs not kept. Only files whose names the
// program gives (IsRunFileName) are read, finished or removed: a path never
// comes from inside a file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "best_runs/table.h"

namespace sixshot::best_runs {

// Whether a file's name is one the folder gives a recording: a run's name
// (IsRunFileName), or, unless `finished_only`, such a name with ".part" (still
// being written, or left by a crash) or ".broken" (one that could not be
// finished).
bool IsFolderFileName(std::string_view name, bool finished_only = false);

class RunFolder {
 public:
  explicit RunFolder(std::string path) : path_(std::move(path)) {}

  const std::string& path() const { return path_; }
  // FOLDER/NAME.
  std::string PathOf(const std::string& name) const;

  // Makes the folder (and those above it) if missing. False with one line.
  bool Make(std::string& message) const;

  // The path of a new recording for a session begun at `unix_seconds`: a name
  // no recording, finished or not, has yet. Empty after kMaxSameSecond.
  std::string NewRecordingPath(int64_t unix_seconds) const;

  // Finishes every NAME.part that no running program holds: its keys are
  // replayed headless, and it gets its end lines and its own name. A last
  // line cut short is left out; a recording that cannot be read, or that
  // holds more frames than two days of play, becomes NAME.broken.
  // `keep_going` is asked as the replays run (headless_run.h): a recording
  // it stops is left for the next time. One line each in `notes`.
  void FinishUnfinished(const std::function<bool()>& keep_going,
                        std::vector<std::string>& notes) const;

  // Every recording with good end lines, ranked; one line in `notes` for
  // each that has none or bad ones (it is left alone).
  std::vector<KeptRun> ReadRanked(std::vector<std::string>& notes) const;

  // Removes every recording but the kKeptBest best and the last.
  void RemoveUnkept(std::vector<std::string>& notes) const;

 private:
  std::string path_;
};

}  // namespace sixshot::best_runs
