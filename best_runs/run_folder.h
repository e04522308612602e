// The folder that keeps the player's best runs (table.h) on disk: new
// recordings' names, recordings a crash or a kill left unfinished, the ranked
// table and the removal of the runs not kept. Only regular files whose names
// the program gives (IsRunFileName) are read, finished or removed, never
// through a link (folder_files.h): a path never comes from inside a file.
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

  // The path of a new recording for a session begun at `unix_seconds`, of
  // serial `from` or the next free one: a name nothing in the folder has yet
  // (a recording, finished or not, or even a link). Empty past
  // kMaxSameSecond. The recording is then created anew (RecordingFile::OpenNew):
  // a second program that took the name meanwhile makes it ask again.
  std::string NewRecordingPath(int64_t unix_seconds, int from = 1) const;

  // Finishes every NAME.part that no running program holds: its keys are
  // replayed headless, and it gets its end lines and its own name (keys past
  // the frame that counted Escape, which no session records, are left out).
  // A last line cut short is left out; a recording that cannot be read, or
  // that holds more frames than replay::kMaxVerifyFrames, becomes NAME.broken;
  // an empty one no program has written to for a minute is removed.
  // `keep_going` is asked before each recording and as the replays run
  // (headless_run.h): what it stops is left for the next time. One line each
  // in `notes`.
  void FinishUnfinished(const std::function<bool()>& keep_going,
                        std::vector<std::string>& notes) const;

  // Every recording that passes the cheap check (its keys parse and hold the
  // frames its end line states: replay::CheckRecording), ranked; one line in
  // `notes` for each that does not (it is left alone).
  std::vector<KeptRun> ReadRanked(std::vector<std::string>& notes) const;

  // Removes every recording but the table's rows (the kKeptBest best with a
  // game, and the last). A run is removed only once every run kept in its
  // place replays to what it states (as --verify checks): one that does not is
  // left alone, keeps no run out, and is named in `notes`. `keep_going` is
  // asked as the replays run: when it stops them, nothing is removed.
  void RemoveUnkept(const std::function<bool()>& keep_going, std::vector<std::string>& notes) const;

 private:
  std::string path_;
};

}  // namespace sixshot::best_runs
