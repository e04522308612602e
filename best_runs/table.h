// The table of best runs: every session the program records is kept as a
// recording named for the moment it began (YYYYMMDD-HHMMSS.rec, in UTC, with
// "-2", "-3", ... for a second session begun in the same second), and ranked
// by its end lines. The ten best with a game and the last are kept. Nothing
// here touches the disk: run_folder.h does, with these rules.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "replay/end_lines.h"

namespace sixshot::best_runs {

using replay::GameResult;
using replay::SessionResult;
using replay::SessionSummary;

constexpr std::size_t kKeptBest = 10;
constexpr int kMaxSameSecond = 99;  // sessions begun in one second that get names
// A kept run is watched from this many frames (a second) before its best game.
constexpr uint64_t kLeadInFrames = 60;

// The name of a session begun `unix_seconds` after 1970 (UTC); `serial` 1 for
// the first of that second, 2 and on for the next ones.
std::string RunFileName(int64_t unix_seconds, int serial = 1);
// The name of the `serial`th session begun in the same second as the run
// named `name` (a name RunFileName gives).
std::string SameSecondName(std::string_view name, int serial);
// Whether a file's name is one RunFileName gives: only such files are read,
// ranked, played back or removed.
bool IsRunFileName(std::string_view name);
// "2025-01-14 15:30:12" from a run's file name.
std::string RunDate(std::string_view name);

struct KeptRun {
  std::string file;       // its name in the folder
  SessionSummary result;  // what its end lines state, in brief
};

// Best first: by the score of each session's best game, higher first; a
// session without a game after every session with one; equal scores by date,
// earlier first, as a record holder keeps the place until beaten.
void RankRuns(std::vector<KeptRun>& runs);
// The last session: the one begun latest, or null.
const KeptRun* LastRun(const std::vector<KeptRun>& runs);

// A row of the table: a run and its rank ("1" to "10", or "last").
struct TableRow {
  const KeptRun* run;
  std::string rank;
};
// The rows of ranked runs: the kKeptBest best with a game, ranked from 1, and
// the last session (once) when it is not one of them, as "last". A session
// with no game (one that never got past the prompt, or stopped before the
// title) is never ranked: it is shown, and kept, only as the last.
std::vector<TableRow> TableRows(const std::vector<KeptRun>& ranked);
// How many ranks the table holds (the "last" row aside).
std::size_t RankCount(const std::vector<KeptRun>& ranked);
// Of ranked runs, the files that go: all but the table's rows.
std::vector<std::string> RunsToRemove(const std::vector<KeptRun>& ranked);
// The table's rows, one line each under a header: rank (or "last"), best
// score, the level reached in that game, games, frames, date and file.
std::string FormatRunTable(const std::vector<KeptRun>& ranked);

// The frame a kept run is best watched from: a second before its best game,
// or its first frame when it has no game or its best begins within a second.
uint64_t WatchFrom(const SessionSummary& result);

// A table reference on the command line: a number (a rank, "1" to "10" in a
// full table) or "last".
bool IsRunReference(std::string_view text);
// The run a reference names among ranked runs (a rank of the table's), or null.
const KeptRun* FindRun(const std::vector<KeptRun>& ranked, std::string_view reference);

}  // namespace sixshot::best_runs
