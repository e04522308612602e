/*
 * Tests the best-runs helpers. They cover run file names built from seconds since the epoch plus a
 * serial, and how those names are recognised and turned back into a date. They also cover ranking,
 * deciding which runs to remove, table rows and text, looking up a run by rank or "last", and the
 * frame to start watching from. Runs are built with MakeRun from a list of game scores and
 * summarised with SessionSummary::Of. Each test calls RankRuns on its vector before the table,
 * removal and lookup helpers read it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "best_runs/table.h"

namespace sixshot::best_runs {
using namespace sixshot::replay;
namespace {

// A serial of 1 adds nothing to the name, while 2 and above append "-N". The cases include the
// epoch itself, leap days, and a second late in the century.
TEST(BestRuns, NamesCarryTheDateInUtc) {
  const struct {
    int64_t seconds;
    int serial;
    const char* name;
    const char* date;
  } cases[] = {
      {0, 1, "19700101-000000.rec", "1970-01-01 00:00:00"},
      {1736868612, 1, "20250114-153012.rec", "2025-01-14 15:30:12"},
      {1736868612, 2, "20250114-153012-2.rec", "2025-01-14 15:30:12"},
      {1709210096, 99, "20240229-123456-99.rec", "2024-02-29 12:34:56"},
      {951868799, 1, "20000229-235959.rec", "2000-02-29 23:59:59"},
      {4102444799, 1, "20991231-235959.rec", "2099-12-31 23:59:59"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RunFileName(c.seconds, c.serial), c.name);
    // Every generated name must be accepted by IsRunFileName, and RunDate must read the same UTC
    // time back out of it.
    EXPECT_TRUE(IsRunFileName(c.name)) << c.name;
    EXPECT_EQ(RunDate(c.name), c.date);
  }
}

// All of these are rejected: extra or missing extensions, an uppercase extension, path parts, a
// stray prefix, wrong separators or digits, an explicit serial of 1 or 0, a leading zero, three
// digits, and an empty serial.
TEST(BestRuns, OnlyItsOwnNamesAreRuns) {
  for (const char* name :
       {"", ".rec", "20250114-153012.rec.part", "20250114-153012.rec.broken", "20250114-153012",
        "20250114-153012-1.rec", "20250114-153012-0.rec", "20250114-153012-02.rec",
        "20250114-153012-100.rec", "2025011-153012.rec", "20250114_153012.rec",
        "../20250114-153012.rec", "20250114-153012.REC", "x20250114-153012.rec",
        "20250114-15301a.rec", "20250114-153012-.rec"}) {
    EXPECT_FALSE(IsRunFileName(name)) << name;
  }
}

// Games follow one another 20 frames apart and each lasts 10 frames; the level is score / 100. The
// 1000 passed to SessionResult shows up as the frames column of the formatted table below.
KeptRun MakeRun(const std::string& file, std::vector<int32_t> scores) {
  SessionResult result{"1.0", 1000, {}, 0};
  uint64_t frame = 1;
  for (const int32_t score : scores) {
    result.games.push_back({frame, frame + 10, score, score / 100});
    frame += 20;
  }
  return {file, SessionSummary::Of(result)};
}

std::vector<std::string> Files(const std::vector<KeptRun>& runs) {
  std::vector<std::string> files;
  for (const KeptRun& run : runs) files.push_back(run.file);
  return files;
}

// Runs are ordered by best game score, highest first, and ties go to the earlier date taken from
// the name. Runs without a game come after every run with one, even one scoring -5, and are
// themselves ordered by date. LastRun picks the run with the newest name, wherever it sits after
// ranking; here that is the top run.
TEST(BestRuns, RankedByTheBestGameThenByDate) {
  std::vector<KeptRun> runs = {
      MakeRun("20250102-000000.rec", {500, 3000}),   // best game second
      MakeRun("20250101-000000.rec", {}),            // no game at all
      MakeRun("20250103-000000.rec", {3000}),        // ties, later
      MakeRun("20250101-120000-2.rec", {3000, 10}),  // ties, earlier than the first above
      MakeRun("20250101-120000.rec", {-5}),          // a negative score still beats no game
      MakeRun("20250104-000000.rec", {7000}),       MakeRun("20241231-000000.rec", {}),
  };
  RankRuns(runs);
  EXPECT_EQ(Files(runs), (std::vector<std::string>{"20250104-000000.rec", "20250101-120000-2.rec",
                                                   "20250102-000000.rec", "20250103-000000.rec",
                                                   "20250101-120000.rec", "20241231-000000.rec",
                                                   "20250101-000000.rec"}));
  ASSERT_NE(LastRun(runs), nullptr);
  EXPECT_EQ(LastRun(runs)->file, "20250104-000000.rec");
}

TEST(BestRuns, TheTenBestAndTheLastAreKept) {
  // Runs of scores 1000, 2000, ... one a day.
  auto runs_with_last_scoring = [](int32_t last_score, int count) {
    std::vector<KeptRun> runs;
    for (int day = 1; day < count; ++day) {
      runs.push_back(
          MakeRun("202501" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "-000000.rec",
                  {day * 1000}));
    }
    runs.push_back(MakeRun("20250201-000000.rec", {last_score}));
    RankRuns(runs);
    return runs;
  };
  const struct {
    const char* what;
    int32_t last_score;
    int count;
    std::vector<std::string> removed;
  } cases[] = {
      {"ten runs: none goes", 5, 10, {}},
      {"the eleventh, the worst and the last, stays as the last", 5, 11, {}},
      {"the eleventh goes when the last is among the best", 99999, 11, {"20250101-000000.rec"}},
      {"twelve runs, the last the worst: the eleventh best goes", 5, 12, {"20250101-000000.rec"}},
      {"twelve runs, the last in the middle",
       4500,
       12,
       {"20250102-000000.rec", "20250101-000000.rec"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<KeptRun> runs = runs_with_last_scoring(c.last_score, c.count);
    EXPECT_EQ(RunsToRemove(runs), c.removed);
  }
}

// A session that never got past the prompt, or stopped before the title
// (a missing data file), holds no game: it takes no rank, and stays only
// while it is the last.
TEST(BestRuns, ASessionWithNoGameIsNeverRanked) {
  const KeptRun a = MakeRun("20250101-000000.rec", {300});
  const KeptRun b = MakeRun("20250102-000000.rec", {200});
  const KeptRun c = MakeRun("20250103-000000.rec", {100});
  const KeptRun prompt = MakeRun("20250104-000000.rec", {});
  const KeptRun stopped = MakeRun("20250105-000000.rec", {});
  const KeptRun later = MakeRun("20250106-000000.rec", {50});
  const KeptRun prompt_last = MakeRun("20250107-000000.rec", {});
  const struct {
    const char* what;
    std::vector<KeptRun> runs;
    std::vector<std::string> rows;  // "RANK FILE"
    std::vector<std::string> removed;
  } cases[] = {
      {"three games and two sessions without, then one with a game, the last",
       {a, b, c, prompt, stopped, later},
       {"1 20250101-000000.rec", "2 20250102-000000.rec", "3 20250103-000000.rec",
        "4 20250106-000000.rec"},
       {"20250104-000000.rec", "20250105-000000.rec"}},
      {"the last without a game stays, unranked",
       {a, b, prompt, prompt_last},
       {"1 20250101-000000.rec", "2 20250102-000000.rec", "last 20250107-000000.rec"},
       {"20250104-000000.rec"}},
      {"no game anywhere: the last alone",
       {prompt, stopped},
       {"last 20250105-000000.rec"},
       {"20250104-000000.rec"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<KeptRun> runs = c.runs;
    RankRuns(runs);
    std::vector<std::string> rows;
    for (const TableRow& row : TableRows(runs)) rows.push_back(row.rank + " " + row.run->file);
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(RunsToRemove(runs), c.removed);
    // rfind(text, 0) == 0 tests whether the row starts with "last"; such a row is not a rank, so
    // it is left out of the count.
    const std::size_t ranks = c.rows.size() - (c.rows.back().rfind("last", 0) == 0 ? 1 : 0);
    EXPECT_EQ(RankCount(runs), ranks);
    // One past the highest rank finds nothing.
    EXPECT_EQ(FindRun(runs, std::to_string(ranks + 1)), nullptr);
    EXPECT_EQ(FindRun(runs, "last")->file, c.rows.back().substr(c.rows.back().find(' ') + 1));
  }
}

// The twelve scores rank 12000 down to 7000, then 5000, 4000, 3000 and 2000, giving ten rows. The
// 1000 run is eleventh, and the run scoring 10 ranks lower still, so neither is shown. The extra
// game of 0 makes each run show 2 games, and the level column is score / 100.
TEST(BestRuns, TheTableShowsTheTenBestAndTheLast) {
  // Scores 1000 to 12000 a day apart, but one of 10; then a session without
  // a game, the last.
  std::vector<KeptRun> runs;
  for (int i = 0; i < 12; ++i) {
    runs.push_back(MakeRun("202501" + std::to_string(10 + i) + "-000000.rec",
                           {i == 5 ? 10 : 1000 * (i + 1), 0}));
  }
  runs.push_back(MakeRun("20250131-000000.rec", {}));
  RankRuns(runs);
  const std::string table = FormatRunTable(runs);
  const std::string expected =
      "rank    score  level  games     frames  date (UTC)           file\n"
      "1       12000    120      2       1000  2025-01-21 00:00:00  20250121-000000.rec\n"
      "2       11000    110      2       1000  2025-01-20 00:00:00  20250120-000000.rec\n"
      "3       10000    100      2       1000  2025-01-19 00:00:00  20250119-000000.rec\n";
  EXPECT_EQ(table.substr(0, expected.size()), expected) << table;
  EXPECT_NE(table.find("\n10       2000     20      2       1000  2025-01-11 "), std::string::npos)
      << table;
  EXPECT_EQ(table.find("20250110-000000.rec"), std::string::npos) << "the eleventh is not shown";
  // A run without a game shows "-" for its score and level, and 0 games.
  EXPECT_NE(table.find("\nlast        -      -      0       1000  2025-01-31 00:00:00  "
                       "20250131-000000.rec\n"),
            std::string::npos)
      << table;
  // One header line, ten ranked rows and the last row make 12 newlines.
  EXPECT_EQ(std::count(table.begin(), table.end(), '\n'), 12);
}

// Scores equal the day, so the run of day 11 is both rank 1 and the last, rank 10 is day 2, and
// day 1 is eleventh and not in the table. Only the decimal ranks 1 to RankCount and "last"
// resolve. Leading zeros, 0, numbers out of range or overflowing, negative numbers and words all
// find nothing.
TEST(BestRuns, RanksAndLastNameARun) {
  std::vector<KeptRun> runs;
  for (int i = 1; i <= 11; ++i) {
    runs.push_back(MakeRun(
        "202501" + std::string(i < 10 ? "0" : "") + std::to_string(i) + "-000000.rec", {i}));
  }
  RankRuns(runs);
  const struct {
    const char* reference;
    const char* file;  // null: none
  } cases[] = {
      {"1", "20250111-000000.rec"},
      {"10", "20250102-000000.rec"},
      {"last", "20250111-000000.rec"},
      {"11", nullptr},  // not in the table even while its file is still there
      {"0", nullptr},
      {"01", nullptr},
      {"100", nullptr},
      {"99999999999999999999", nullptr},
      {"-1", nullptr},
      {"first", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference);
    const KeptRun* run = FindRun(runs, c.reference);
    if (c.file == nullptr) {
      EXPECT_EQ(run, nullptr);
    } else {
      ASSERT_NE(run, nullptr);
      EXPECT_EQ(run->file, c.file);
    }
  }
  EXPECT_TRUE(IsRunReference("99"));
  // Any string of digits counts as a reference, even one that FindRun cannot find.
  EXPECT_TRUE(IsRunReference("0"));  // a number names a rank, so that a missing one is told
  EXPECT_FALSE(IsRunReference("best.rec"));
  // An empty list finds nothing for either kind of reference.
  EXPECT_EQ(FindRun({}, "last"), nullptr);
  EXPECT_EQ(FindRun({}, "1"), nullptr);
}

// The result is the start frame of the best-scoring game minus 60, but never below frame 1. For
// example, 500 - 60 = 440; 60 and 61 give 1, while 62 gives 2. Among equal best scores, the
// earliest game wins, and with no game the result is 1.
TEST(BestRuns, WatchedFromASecondBeforeTheBestGame) {
  const struct {
    const char* what;
    std::vector<GameResult> games;
    uint64_t from;
  } cases[] = {
      {"no game: from the start", {}, 1},
      {"the best game late", {{100, 200, 5, 0}, {500, 900, 50, 1}, {1000, 1100, 7, 0}}, 440},
      {"equal best scores: the earlier", {{300, 400, 50, 0}, {500, 900, 50, 1}}, 240},
      {"a game from the first second: from the start", {{60, 200, 5, 0}}, 1},
      {"a game from just after it", {{61, 200, 5, 0}}, 1},
      {"a game from the frame after that", {{62, 200, 5, 0}}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WatchFrom(SessionSummary::Of({"1.0", 2000, c.games, 0})), c.from);
  }
}

}  // namespace
}  // namespace sixshot::best_runs
