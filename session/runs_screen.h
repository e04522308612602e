// The table of best runs in the window, opened from the title: the kept runs
// (best_runs/table.h) with rank, score, level and date over the picture, one
// chosen with up and down and watched with fire or Return (a tap on a row
// watches it), and a last row that goes back, as Escape does. Pure: it reads
// what the player did and draws with the program's overlay; runs_view.h
// reads the folder and plays the run chosen.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "best_runs/table.h"
#include "platform/program_platform.h"
#include "session/playback.h"

namespace sixshot::session {

// A row of the table as the screen shows it, and where watching it begins.
struct RunRow {
  std::string rank;   // "1" to "10", or "last"
  std::string score;  // of its best game; "-" for a session without one
  std::string level;  // reached in that game
  std::string date;   // "2025-01-14 15:30:12" (UTC)
  std::string file;   // its name in the folder
  // The frame it is shown from, as `--replay` shows it: a second before its
  // best game for a rank, the first for the last session.
  uint64_t watch_from = 1;
  friend bool operator==(const RunRow&, const RunRow&) = default;
};

// The table's rows of ranked runs (best_runs::TableRows).
std::vector<RunRow> RunRows(const std::vector<best_runs::KeptRun>& ranked);

// What the player did since the screen's last tick: presses of up, down,
// watch (fire, Return, a pad's south button) and back (Escape, a pad's Back
// or east button), and taps on the picture.
struct RunsInput {
  int up = 0;
  int down = 0;
  int select = 0;
  int back = 0;
  std::vector<PicturePoint> taps;
};

struct RunsChoice {
  enum class Kind { kNothing, kWatch, kClose };
  Kind kind = Kind::kNothing;
  std::size_t row = 0;  // kWatch: the row to watch
  friend bool operator==(const RunsChoice&, const RunsChoice&) = default;
};

class RunsScreen {
 public:
  // Opened anew on these rows: the first chosen (the back row when there
  // are none), with a line at the foot (a fault reading the folder).
  void Open(std::vector<RunRow> rows, std::string note = {});
  RunsChoice Tick(const RunsInput& input);
  // The whole screen over the picture.
  std::vector<OverlayItem> Draw() const;
  // A line at the foot until the screen is opened again.
  void SetNote(std::string note) { note_ = std::move(note); }

  const std::vector<RunRow>& rows() const { return rows_; }
  // The row chosen; rows().size() for the back row.
  std::size_t chosen() const { return chosen_; }

 private:
  RunsChoice Choose(std::size_t row) const;

  std::vector<RunRow> rows_;
  std::size_t chosen_ = 0;
  std::string note_;
};

// The screen's rows, for drawing and taps: the top of row i (the back row
// after the runs).
inline constexpr float kRunsRowsTop = 76.0f;
inline constexpr float kRunsRowHeight = 20.0f;

// Over a run being watched: its pace and frame in the picture's bottom right
// corner (DescribePlayback), and while it is paused the keys and buttons that
// work it, above that.
std::vector<OverlayItem> WatchOverlay(const PlaybackStatus& status);

}  // namespace sixshot::session
