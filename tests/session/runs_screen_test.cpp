// The table of best runs in the window, as pure rules: the rows it shows of
// ranked runs, where each is watched from, the moves and choices of keys,
// pad and taps, and what is drawn over a run being watched.
#include "session/runs_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace sixshot::session {
namespace {

using best_runs::KeptRun;
using Kind = RunsChoice::Kind;

// A kept run begun at that time, of one game (first frame, score) or none.
KeptRun KeptRunAt(const std::string& file, uint64_t first, int32_t score) {
  KeptRun run;
  run.file = file;
  run.result.frames = 5000;
  if (first > 0) {
    run.result.games = 1;
    run.result.best = {first, 4000, score, 7};
  }
  return run;
}

// Presses of up, down, watch and back.
RunsInput Keys(int up, int down, int select = 0, int back = 0) {
  RunsInput input;
  input.up = up;
  input.down = down;
  input.select = select;
  input.back = back;
  return input;
}

// Taps, with presses of down.
RunsInput Taps(std::vector<PicturePoint> taps, int down = 0) {
  RunsInput input;
  input.down = down;
  input.taps = std::move(taps);
  return input;
}

std::vector<RunRow> ThreeRows() {
  std::vector<KeptRun> ranked = {KeptRunAt("20250114-153012.rec", 500, 900),
                                 KeptRunAt("20250115-080000.rec", 20, 300),
                                 KeptRunAt("20250116-090000.rec", 0, 0)};
  best_runs::RankRuns(ranked);
  return RunRows(ranked);
}

TEST(RunsScreen, RowsShowRankScoreLevelAndDateAndWatchFromBeforeTheBestGame) {
  const std::vector<RunRow> rows = ThreeRows();
  ASSERT_EQ(rows.size(), 3u);
  // The best a second before its best game; one whose game begins within the
  // first second from the start; the last session (no game) from the start.
  EXPECT_EQ(rows[0], (RunRow{"1", "900", "7", "2025-01-14 15:30:12", "20250114-153012.rec", 440}));
  EXPECT_EQ(rows[1], (RunRow{"2", "300", "7", "2025-01-15 08:00:00", "20250115-080000.rec", 1}));
  EXPECT_EQ(rows[2], (RunRow{"last", "-", "-", "2025-01-16 09:00:00", "20250116-090000.rec", 1}));

  // The last session with a rank keeps it, marked as the last.
  std::vector<KeptRun> ranked = {KeptRunAt("20250114-153012.rec", 500, 900)};
  EXPECT_EQ(RunRows(ranked)[0].date, "2025-01-14 15:30:12  (last)");
  EXPECT_TRUE(RunRows({}).empty());
}

TEST(RunsScreen, MovesAndChoicesOfKeysPadAndTaps) {
  const auto tap_on_row = [](int row) {
    return PicturePoint{100.0f, kRunsRowsTop + kRunsRowHeight * float(row) + 5.0f};
  };
  const struct {
    const char* name;
    std::vector<RunsInput> inputs;
    std::size_t chosen;  // after the last
    RunsChoice choice;   // of the last
  } cases[] = {
      {"opened on the best", {Keys(0, 0)}, 0, {}},
      {"down twice", {Keys(0, 1), Keys(0, 1)}, 2, {}},
      {"two presses within one tick", {Keys(0, 2)}, 2, {}},
      {"down to the back row", {Keys(0, 3)}, 3, {}},
      {"down past the back row comes round", {Keys(0, 4)}, 0, {}},
      {"up from the first comes round to the back row", {Keys(1, 0)}, 3, {}},
      {"watch the best", {Keys(0, 0, 1)}, 0, {Kind::kWatch, 0}},
      {"down then watch in one tick", {Keys(0, 1, 1)}, 1, {Kind::kWatch, 1}},
      {"watch on the back row goes back", {Keys(1, 0, 1)}, 3, {Kind::kClose, 0}},
      {"back", {Keys(0, 1, 0, 1)}, 0, {Kind::kClose, 0}},
      {"back wins over watch", {Keys(0, 0, 1, 1)}, 0, {Kind::kClose, 0}},
      {"a tap on a row watches it", {Taps({tap_on_row(2)})}, 2, {Kind::kWatch, 2}},
      {"a tap on the back row goes back", {Taps({tap_on_row(3)})}, 3, {Kind::kClose, 0}},
      {"a tap on the heading or below the rows does nothing",
       {Taps({{100.0f, 20.0f}, tap_on_row(4), tap_on_row(12)})},
       0,
       {}},
      {"a tap comes before the keys", {Taps({tap_on_row(2)}, 1)}, 2, {Kind::kWatch, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RunsScreen screen;
    screen.Open(ThreeRows());
    RunsChoice choice;
    for (const RunsInput& input : c.inputs) choice = screen.Tick(input);
    EXPECT_EQ(screen.chosen(), c.chosen);
    EXPECT_EQ(choice, c.choice);
  }
}

bool Shows(const std::vector<OverlayItem>& items, const std::string& text) {
  for (const OverlayItem& item : items) {
    if (item.text.find(text) != std::string::npos) return true;
  }
  return false;
}

TEST(RunsScreen, AnEmptyTableOnlyGoesBack) {
  RunsScreen screen;
  screen.Open({}, "runs/x.rec: cannot read");
  EXPECT_EQ(screen.Tick(Keys(0, 1)), RunsChoice{});
  EXPECT_EQ(screen.chosen(), 0u);
  EXPECT_EQ(screen.Tick(Keys(0, 0, 1)), (RunsChoice{Kind::kClose, 0}));
  const std::vector<OverlayItem> drawn = screen.Draw();
  EXPECT_TRUE(Shows(drawn, "No runs kept yet"));
  EXPECT_TRUE(Shows(drawn, "runs/x.rec: cannot read")) << "the folder's fault is shown";
}

TEST(RunsScreen, DrawsEachRowAndMarksTheChosenOneByMoreThanColour) {
  RunsScreen screen;
  screen.Open(ThreeRows());
  screen.Tick(Keys(0, 1));
  const std::vector<OverlayItem> drawn = screen.Draw();
  EXPECT_TRUE(Shows(drawn, "BEST RUNS"));
  EXPECT_TRUE(Shows(drawn, "1           900      7  2025-01-14 15:30:12"));
  EXPECT_TRUE(Shows(drawn, "last          -      -  2025-01-16 09:00:00"));
  EXPECT_TRUE(Shows(drawn, "Back"));
  // The marker sits on the second row.
  bool marked = false;
  for (const OverlayItem& item : drawn) {
    if (item.text == ">") marked = item.y == kRunsRowsTop + kRunsRowHeight + 2.0f;
  }
  EXPECT_TRUE(marked);
}

TEST(RunsScreen, AWatchedRunShowsItsPaceAndWhilePausedItsKeys) {
  const std::vector<OverlayItem> running = WatchOverlay({2, false, false, 120, 5002});
  EXPECT_TRUE(Shows(running, "2x  frame 120 of 5002"));
  EXPECT_FALSE(Shows(running, "back to the table"));
  const std::vector<OverlayItem> paused = WatchOverlay({2, true, false, 120, 5002});
  EXPECT_TRUE(Shows(paused, "paused 2x  frame 120 of 5002"));
  EXPECT_TRUE(Shows(paused, "Escape, east button: back to the table"));
}

}  // namespace
}  // namespace sixshot::session
