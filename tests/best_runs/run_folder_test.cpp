#include "best_runs/run_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "replay/end_lines.h"
#include "replay/headless_run.h"
#include "replay/recording_file.h"
#include "replay/script.h"
#include "replay/verify.h"
#include "tests/replay/temp_dir.h"

namespace sixshot::best_runs {
using namespace sixshot::replay;
namespace {

namespace fs = std::filesystem;

// Two games, the player idle until the enemies win each, as a recording
// writes the keys of its frames.
std::vector<FrameKeys> TwoIdleGames() {
  std::vector<FrameKeys> frames;
  for (int game = 0; game < 2; ++game) {
    frames.push_back(AutomaticPresses(kKeyEnter, 0));
    for (int f = 0; f < 1200; ++f) frames.push_back({});
  }
  return frames;
}

// What a program recording `frames` leaves when it is killed after its last
// update: PATH.part without end lines.
void RecordAndKill(const std::string& path, const std::vector<FrameKeys>& frames) {
  RecordingFile recording;
  std::string message;
  ASSERT_TRUE(recording.Open(path, message)) << message;
  for (const FrameKeys& frame : frames) recording.Add(frame);
  ASSERT_TRUE(recording.Flush());
}

SessionResult HeadlessResult(const std::string& keys) {
  std::vector<Segment> script;
  ScriptError error;
  EXPECT_TRUE(ParseScript(keys, script, error)) << error.what;
  return RunHeadless(script).result;
}

void Finish(const RunFolder& folder, std::vector<std::string>& notes) {
  folder.FinishUnfinished([] { return true; }, notes);
}

TEST(RunFolder, ARecordingLeftByAKillIsFinishedAndRanked) {
  TempDir dir;
  const RunFolder folder(dir / "runs");
  std::string message;
  ASSERT_TRUE(folder.Make(message)) << message;
  const std::string path = folder.PathOf("20250101-000000.rec");
  RecordAndKill(path, TwoIdleGames());
  const std::string keys = ReadFile(path + ".part");

  std::vector<std::string> notes;
  Finish(folder, notes);
  EXPECT_FALSE(fs::exists(path + ".part"));
  ASSERT_TRUE(fs::exists(path));
  const SessionResult result = HeadlessResult(keys);
  ASSERT_EQ(result.games.size(), 2u);
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0],
            "finished 20250101-000000.rec, left unfinished by a crash or a kill: 2402 "
            "frames, best score " +
                std::to_string(result.Best()->score));
  const std::string text = ReadFile(path);
  EXPECT_EQ(text, keys + FormatEndLines(result));
  EXPECT_EQ(VerifyRecordingText(text, path).verdict, Verification::kVerified);

  const std::vector<KeptRun> runs = folder.ReadRanked(notes);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].result.games, 2u);
}

TEST(RunFolder, UnfinishedRecordingsInEveryState) {
  const std::string keys = "# sixshot recording\n1 E\n600 -\n";
  const std::string with_end_lines = keys + FormatEndLines(HeadlessResult(keys));
  const std::string escaped = "# sixshot recording\n1 E\n600 -\n1 - / X\n";
  const struct {
    const char* what;
    std::string part;      // what the kill left
    std::string finished;  // empty: stays as it is
    const char* note;
    bool old = false;  // last written over a minute ago
  } cases[] = {
      {"its last line cut on the way to the disk", keys + "60", with_end_lines, "finished"},
      {"killed between its end lines and its rename", with_end_lines, with_end_lines, ""},
      {"killed while writing its end lines", keys + "#game 1 6", with_end_lines, "finished"},
      {"no frame yet", "# sixshot recording\n",
       "# sixshot recording\n" + FormatEndLines(HeadlessResult("")), "finished"},
      {"just being made", "", "", ""},
      {"empty for a minute: its session could not write a byte", "", "", "", true},
      // No session records keys after the frame that counts Escape: such keys
      // are left out, so that the keys hold what the end lines state.
      {"keys past the frame that counted Escape", escaped + "100 -\n5 R\n",
       escaped + FormatEndLines(HeadlessResult(escaped)), "finished"},
      {"keys past it within a line", "# sixshot recording\n1 E\n600 -\n50 X\n",
       "# sixshot recording\n1 E\n600 -\n1 X\n" +
           FormatEndLines(HeadlessResult("1 E\n600 -\n1 X\n")),
       "finished"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const RunFolder folder(dir / "");
    const std::string path = folder.PathOf("20250101-000000.rec");
    WriteFile(path + ".part", c.part);
    if (c.old) {
      fs::last_write_time(path + ".part",
                          fs::file_time_type::clock::now() - std::chrono::minutes(2));
    }
    std::vector<std::string> notes;
    Finish(folder, notes);
    if (c.old) {
      EXPECT_FALSE(fs::exists(path + ".part"));
      EXPECT_FALSE(fs::exists(path));
      EXPECT_EQ(notes, std::vector<std::string>{path + ".part: empty: its session could not "
                                                       "write a byte (removed)"});
    } else if (c.finished.empty()) {
      EXPECT_EQ(ReadFile(path + ".part"), c.part);
      EXPECT_FALSE(fs::exists(path));
    } else {
      EXPECT_FALSE(fs::exists(path + ".part"));
      EXPECT_EQ(ReadFile(path), c.finished);
      EXPECT_EQ(VerifyRecordingText(ReadFile(path), path).verdict, Verification::kVerified);
    }
    if (!c.old) {
      EXPECT_EQ(notes.empty() ? "" : notes[0].substr(0, 8), c.note);
    }
  }
}

TEST(RunFolder, WhatCannotBeFinishedIsLeftOrSetAside) {
  TempDir dir;
  const RunFolder folder(dir / "");
  // Still being written by a program (this one): passed by.
  const std::string live = folder.PathOf("20250101-000000.rec");
  RecordingFile recording;
  std::string message;
  ASSERT_TRUE(recording.Open(live, message));
  recording.Add({});
  recording.Flush();
  // Too long for the time there is: left for next time.
  const std::string long_one = folder.PathOf("20250102-000000.rec");
  WriteFile(long_one + ".part", "100000 -\n");
  // Not a script: kept aside under another name, never tried again.
  const std::string bad = folder.PathOf("20250103-000000.rec");
  WriteFile(bad + ".part", "10 -\n5 Q\n");
  // More than any session records: set aside as well.
  const std::string huge = folder.PathOf("20250104-000000.rec");
  WriteFile(huge + ".part", "100000000 -\n");
  // Not a name the program gives: not its business.
  WriteFile(dir / "notes.rec.part", "10 -\n");

  std::vector<std::string> notes;
  // Asked before each recording, then every 4096 frames of a replay: the
  // third time, in the long one's replay, there is no time left for it.
  int asked = 0;
  folder.FinishUnfinished([&] { return ++asked != 3; }, notes);
  EXPECT_TRUE(fs::exists(live + ".part"));
  EXPECT_TRUE(fs::exists(long_one + ".part"));
  EXPECT_FALSE(fs::exists(bad + ".part"));
  EXPECT_EQ(ReadFile(bad + ".broken"), "10 -\n5 Q\n");
  EXPECT_TRUE(fs::exists(dir / "notes.rec.part"));
  EXPECT_TRUE(fs::exists(huge + ".broken"));
  ASSERT_EQ(notes.size(), 3u);
  EXPECT_EQ(notes[0], long_one +
                          ".part: left unfinished by a crash; too long to finish now, "
                          "left for the next start");
  EXPECT_EQ(notes[1].rfind(bad + ".part:2: unknown key 'Q'", 0), 0u) << notes[1];
  EXPECT_NE(notes[1].find("(kept as 20250103-000000.rec.broken)"), std::string::npos);
  EXPECT_EQ(notes[2], huge +
                          ".part: 100000000 frames, more than any session records (kept as "
                          "20250104-000000.rec.broken)");

  std::string finished;
  ASSERT_TRUE(recording.Finish(
      finished, "#end sixshot 1.0 frames 1 games 0 state " + std::string(16, '0') + "\n"));
}

// A session of one game left idle for `frames` frames after Enter, then
// ended: its score is about `frames`.
std::string RealRun(int frames) {
  const std::string keys = "1 - / E\n" + std::to_string(frames) + " -\n";
  return keys + FormatEndLines(HeadlessResult(keys));
}

TEST(RunFolder, KeepsTheTenBestAndTheLast) {
  TempDir dir;
  const RunFolder folder(dir / "");
  // Twelve sessions a day apart; the eleventh best is the first, the last is
  // the worst.
  const int frames[12] = {150, 500, 480, 460, 440, 420, 400, 380, 360, 520, 540, 5};
  for (int day = 0; day < 12; ++day) {
    WriteFile(folder.PathOf("202501" + std::to_string(10 + day) + "-000000.rec"),
              RealRun(frames[day]));
  }
  WriteFile(folder.PathOf("20250130-000000.rec"), "100 -\n");  // no end lines: never removed
  std::vector<std::string> notes;
  folder.RemoveUnkept([] { return true; }, notes);
  EXPECT_TRUE(notes.empty());
  EXPECT_FALSE(fs::exists(folder.PathOf("20250110-000000.rec")));
  std::vector<std::string> left;
  for (const KeptRun& run : folder.ReadRanked(notes)) left.push_back(run.file);
  EXPECT_EQ(left.size(), 11u);
  EXPECT_EQ(left.front(), "20250120-000000.rec");
  EXPECT_EQ(left.back(), "20250121-000000.rec") << "the last stays";
  EXPECT_EQ(notes, std::vector<std::string>{folder.PathOf("20250130-000000.rec") +
                                            ": no end lines, not ranked"});
}

// Files dropped into the folder that claim the best scores there are: none
// of them pushes a real run out of the table, and so none gets one deleted.
TEST(RunFolder, FilesThatOnlyClaimAScoreGetNoRunDeleted) {
  const std::string forged_game = "#game 1 2 2147483647 99\n";
  const std::string forged_end = "#end sixshot 1.0 frames 2 games 1 state 0000000000000000\n";
  const struct {
    const char* what;
    std::string forged;  // ten of these beside five real runs and the last
    std::size_t ranked;  // files ranked after the trim
    const char* note;    // the start of each forged file's line, from the trim
  } cases[] = {
      {"garbage keys: not ranked", "garbage keys\n" + forged_game + forged_end, 6, nullptr},
      {"keys that hold more frames than stated: not ranked", "3 -\n" + forged_game + forged_end, 6,
       nullptr},
      {"keys that hold the frames stated: ranked, but they do not replay to it",
       "2 -\n" + forged_game + forged_end, 16,
       ": does not verify: games: the recording states 1, the replay reaches 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    const RunFolder folder(dir / "");
    for (int day = 1; day <= 5; ++day) {
      WriteFile(folder.PathOf("2025010" + std::to_string(day) + "-000000.rec"), RealRun(100 * day));
    }
    for (int i = 10; i < 20; ++i) {
      WriteFile(folder.PathOf("202502" + std::to_string(i) + "-000000.rec"), c.forged);
    }
    WriteFile(folder.PathOf("20250301-000000.rec"), RealRun(5));  // the last
    std::vector<std::string> notes;
    folder.RemoveUnkept([] { return true; }, notes);
    for (const auto& entry : fs::directory_iterator(dir / "")) {
      EXPECT_TRUE(IsRunFileName(entry.path().filename().string()));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / ""), fs::directory_iterator()), 16);
    std::vector<std::string> unranked;
    EXPECT_EQ(folder.ReadRanked(unranked).size(), c.ranked);
    EXPECT_EQ(unranked.size(), 16 - c.ranked);
    if (c.note == nullptr) {
      EXPECT_TRUE(notes.empty()) << notes[0];
      continue;
    }
    // Each forged file is named once, as it is found out: five of them, then
    // the table holds no more than it keeps.
    ASSERT_EQ(notes.size(), 5u);
    for (const std::string& note : notes) {
      EXPECT_NE(note.find(c.note), std::string::npos) << note;
      EXPECT_NE(note.find("(left alone: it keeps no run out of the table)"), std::string::npos);
    }
  }
}

// Finishing and trimming are time-boxed: what the time stops is left as it
// is, for the next time, and nothing is removed on a check not made.
TEST(RunFolder, WhatTheTimeLeavesWaitsForTheNextTime) {
  TempDir dir;
  const RunFolder folder(dir / "");
  for (int i = 1; i <= 3; ++i) {
    WriteFile(folder.PathOf("2025010" + std::to_string(i) + "-000000.rec.part"), "100 -\n");
  }
  std::vector<std::string> notes;
  folder.FinishUnfinished([] { return false; }, notes);
  EXPECT_EQ(notes, std::vector<std::string>{folder.path() +
                                            ": 3 recordings left unfinished by a crash wait for "
                                            "the next start"});
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(ReadFile(folder.PathOf("2025010" + std::to_string(i) + "-000000.rec.part")),
              "100 -\n");
  }

  // Twelve runs, each longer than one stretch of replay between two questions.
  const std::string keys = "1 - / E\n5000 -\n";
  for (int day = 10; day < 22; ++day) {
    WriteFile(folder.PathOf("202502" + std::to_string(day) + "-000000.rec"),
              keys + FormatEndLines(HeadlessResult(keys)));
  }
  notes.clear();
  folder.RemoveUnkept([] { return false; }, notes);
  EXPECT_EQ(notes, std::vector<std::string>{folder.PathOf("20250210-000000.rec") +
                                            ": not verified in the time there was: no run "
                                            "removed this time"});
  EXPECT_EQ(folder.ReadRanked(notes).size(), 12u);
  notes.clear();
  folder.RemoveUnkept([] { return true; }, notes);
  EXPECT_TRUE(notes.empty());
  EXPECT_EQ(folder.ReadRanked(notes).size(), 11u);
}

TEST(RunFolder, NewNamesNeverTakeAnother) {
  TempDir dir;
  const RunFolder folder(dir / "");
  const int64_t now = 1736868612;
  EXPECT_EQ(folder.NewRecordingPath(now), folder.PathOf("20250114-153012.rec"));
  WriteFile(folder.PathOf("20250114-153012.rec"), "");
  WriteFile(folder.PathOf("20250114-153012-2.rec.part"), "");
  EXPECT_EQ(folder.NewRecordingPath(now), folder.PathOf("20250114-153012-3.rec"));
  for (int serial = 3; serial <= kMaxSameSecond; ++serial) {
    WriteFile(folder.PathOf(RunFileName(now, serial)), "");
  }
  EXPECT_EQ(folder.NewRecordingPath(now), "");
}

TEST(RunFolder, AFolderThatCannotBeMadeSaysWhy) {
  TempDir dir;
  WriteFile(dir / "file", "not a folder");
  for (const std::string& path : {dir / "file", dir / "file/runs"}) {
    const RunFolder folder(path);
    std::string message;
    EXPECT_FALSE(folder.Make(message));
    EXPECT_EQ(message.rfind(path + ": cannot make the folder for the best runs: ", 0), 0u)
        << message;
    std::vector<std::string> notes;
    EXPECT_TRUE(folder.ReadRanked(notes).empty());
    Finish(folder, notes);
    EXPECT_TRUE(notes.empty());
  }
}

}  // namespace
}  // namespace sixshot::best_runs
