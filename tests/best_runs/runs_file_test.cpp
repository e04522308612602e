/*
 * Tests the text file that bundles finished runs, and the step that adds such runs to a run
 * folder. FormatRunsFile writes named runs, and ReadRunsFile reads them back or stops at the first
 * fault with its line number. IsRunsFile tells a bundle from a single recording. AddRuns replays
 * each run under a keep-going question before writing it to the folder, and counts it as added,
 * kept already or refused. DescribeAddedRuns turns those counts into one line prefixed with the
 * source name.
 */
#include "best_runs/runs_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "best_runs/add_runs.h"
#include "best_runs/run_folder.h"
#include "replay/end_lines.h"
#include "replay/headless_run.h"
#include "replay/script.h"
#include "tests/replay/temp_dir.h"

namespace sixshot::best_runs {
using namespace sixshot::replay;
namespace {

namespace fs = std::filesystem;

// A finished recording of `keys`: the keys with the end lines their replay reaches.
std::string Finished(const std::string& keys) {
  std::vector<Segment> script;
  ScriptError error;
  EXPECT_TRUE(ParseScript(keys, script, error)) << error.what;
  // The end lines come from a headless replay of the same keys, so a run built here always
  // verifies. A parse failure is reported but still yields a text.
  return keys + FormatEndLines(RunHeadless(script).result);
}

// Two sessions: a game left idle, and one with fire held.
const std::string kIdleKeys = "# sixshot recording\n1 E\n900 -\n";
const std::string kFiringKeys = "# sixshot recording\n1 E\n900 F\n";
// These are built at static initialisation by running a replay. They rely on kIdleKeys and
// kFiringKeys being defined above them in this file, since such constants initialise in the order
// they are written.
const std::string kIdle = Finished(kIdleKeys);
const std::string kFiring = Finished(kFiringKeys);

TEST(RunsFile, WhatIsWrittenReadsBackRunForRun) {
  const std::vector<NamedRun> runs = {{"20250101-120000.rec", kIdle},
                                      {"20250102-080000-2.rec", kFiring}};
  const std::string text = FormatRunsFile(runs);
  EXPECT_TRUE(IsRunsFile(text));
  EXPECT_FALSE(IsRunsFile(kIdle));
  const RunsFileRead read = ReadRunsFile(text);
  ASSERT_TRUE(read.ok) << read.line << ": " << read.what;
  EXPECT_EQ(read.runs, runs);
  // A bundle of no runs is still a well-formed file.
  EXPECT_TRUE(ReadRunsFile(FormatRunsFile({})).ok);

  // Moved through a system that ends lines with CR LF, it reads the same.
  std::string crlf;
  // Each LF becomes CR LF, so the reader must drop a CR before every line end.
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const RunsFileRead read_crlf = ReadRunsFile(crlf);
  ASSERT_TRUE(read_crlf.ok) << read_crlf.line << ": " << read_crlf.what;
  ASSERT_EQ(read_crlf.runs.size(), 2u);
  EXPECT_EQ(read_crlf.runs[1].name, runs[1].name);
}

TEST(RunsFile, EveryFaultNamesItsLine) {
  const std::string head = "#sixshot runs 1.0\n";
  const std::string run = "#run 20250101-120000.rec\n" + kIdle;
  // There is the head line, the #run line, then one line per newline in kIdle. The second #run
  // therefore falls on run_lines + 1. With kIdle holding N lines, the head is 1, #run is 2, and
  // kIdle fills 3 to 2+N.
  const std::size_t run_lines =
      2 + static_cast<std::size_t>(std::count(kIdle.begin(), kIdle.end(), '\n'));
  const struct {
    std::string text;
    uint64_t line;
    const char* what;
  } cases[] = {
      {"", 1, "not a file of runs"},
      {kIdle, 1, "not a file of runs"},
      {"#sixshot runs \n#end runs 0\n", 1, "a bad version"},
      {"#sixshot runs 1.0 ; rm\n#end runs 0\n", 1, "a bad version"},
      {head, 1, "cut short"},
      {head + "#end runs 1\n", 2, "states 1 runs and holds 0"},
      {head + "#end runs 00\n", 2, "a bad count"},
      {head + "#end runs 0\nmore\n", 3, "text after the closing line"},
      {head + "# a comment\n", 2, "expected \"#run NAME\""},
      {head + "#run ../20250101-120000.rec\n" + kIdle, 2, "not a run's name"},
      {head + "#run notes.txt\n" + kIdle, 2, "not a run's name"},
      {head + run + run + "#end runs 2\n", run_lines + 1, "in the file twice"},
      {head + "#run 20250101-120000.rec\n1 E\n#run 20250102-120000.rec\n", 4, "no end line"},
      {head + "#run 20250101-120000.rec\n1 E\n#end runs 1\n", 4, "no end line"},
      {head + "#run 20250101-120000.rec\n1 E\n", 3, "the file ends inside"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    const RunsFileRead read = ReadRunsFile(c.text);
    EXPECT_FALSE(read.ok);
    EXPECT_EQ(read.line, c.line);
    EXPECT_NE(read.what.find(c.what), std::string::npos) << read.what;
  }
}

TEST(RunsFile, NoMoreRunsThanAnyTableKeeps) {
  std::vector<NamedRun> runs;
  // The loop is inclusive, so it builds kMostRunsInFile + 1 runs, one more than allowed. Names
  // stay distinct: i = 75 gives minute "01" and second "15", that is 20250101-120115.rec.
  for (std::size_t i = 0; i <= kMostRunsInFile; ++i) {
    const std::string minute = std::to_string(100 + i / 60).substr(1);
    const std::string second = std::to_string(100 + i % 60).substr(1);
    runs.push_back({"20250101-12" + minute + second + ".rec", kIdle});
  }
  const RunsFileRead read = ReadRunsFile(FormatRunsFile(runs));
  EXPECT_FALSE(read.ok);
  EXPECT_NE(read.what.find("more than"), std::string::npos) << read.what;
}

// dir is declared before folder, so it exists before folder's initialiser reads it.
struct Folder {
  TempDir dir;
  RunFolder folder{dir / "runs"};
  std::vector<KeptRun> Ranked() const {
    std::vector<std::string> notes;
    return folder.ReadRanked(notes);
  }
};

// Always answers go on, so no verification here is cut short for time.
const auto kAlways = [] { return true; };

TEST(AddRuns, RunsThatVerifyJoinTheTableOnce) {
  Folder f;
  const std::vector<NamedRun> runs = {{"20250101-120000.rec", kIdle},
                                      {"20250102-080000.rec", kFiring}};
  const AddedRuns added = AddRuns(f.folder, runs, kAlways, "runs.txt");
  EXPECT_EQ(added.added, 2);
  EXPECT_EQ(added.notes, std::vector<std::string>{});
  EXPECT_EQ(DescribeAddedRuns(added, "runs.txt"), "runs.txt: 2 runs added to the table");
  ASSERT_EQ(f.Ranked().size(), 2u);
  EXPECT_EQ(ReadFile(f.folder.PathOf("20250102-080000.rec")), kFiring);

  // The same file again adds nothing.
  const AddedRuns again = AddRuns(f.folder, runs, kAlways, "runs.txt");
  EXPECT_EQ(again.added, 0);
  EXPECT_EQ(again.already, 2);
  EXPECT_EQ(DescribeAddedRuns(again, "runs.txt"),
            "runs.txt: 0 runs added to the table, 2 kept already");
  EXPECT_EQ(f.Ranked().size(), 2u);
}

TEST(AddRuns, ARunWhoseNameIsTakenTakesTheNextOfItsSecond) {
  Folder f;
  ASSERT_EQ(AddRuns(f.folder, {{"20250101-120000.rec", kIdle}}, kAlways, "a.txt").added, 1);
  // Same name, different keys: the run is stored under the next serial of that second, and the
  // earlier file is left untouched.
  const AddedRuns added = AddRuns(f.folder, {{"20250101-120000.rec", kFiring}}, kAlways, "b.txt");
  EXPECT_EQ(added.added, 1);
  ASSERT_EQ(added.notes.size(), 1u);
  EXPECT_EQ(added.notes[0],
            "b.txt: 20250101-120000.rec: another run has its name; added as "
            "20250101-120000-2.rec");
  EXPECT_EQ(ReadFile(f.folder.PathOf("20250101-120000.rec")), kIdle);
  EXPECT_EQ(ReadFile(f.folder.PathOf("20250101-120000-2.rec")), kFiring);
}

TEST(AddRuns, WhatDoesNotVerifyIsRefusedAndTheTableStaysWhole) {
  Folder f;
  ASSERT_EQ(AddRuns(f.folder, {{"20250101-120000.rec", kIdle}}, kAlways, "a.txt").added, 1);
  // The firing session's keys under the idle one's end lines: a score it never reached.
  const std::string forged = kFiringKeys + kIdle.substr(kIdleKeys.size());
  const struct {
    const char* what;
    std::vector<NamedRun> runs;
    bool keep_going;
  } cases[] = {
      {"end lines its keys do not reach", {{"20250105-120000.rec", forged}}, true},
      // Longer than the verifier runs before it asks whether to go on.
      {"no time left to verify",
       {{"20250105-120000.rec", Finished("# sixshot recording\n1 E\n5000 -\n")}},
       false},
      {"not a run's name", {{"../20250105-120000.rec", kFiring}}, true},
  };
  // Every case reuses one folder. A refusal that still wrote a file would break the single-run
  // check in a later case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const AddedRuns added = AddRuns(
        f.folder, c.runs, [&c] { return c.keep_going; }, "bad.txt");
    EXPECT_EQ(added.added, 0);
    EXPECT_EQ(added.refused, 1);
    ASSERT_EQ(added.notes.size(), 1u);
    EXPECT_NE(added.notes[0].find("bad.txt: "), std::string::npos) << added.notes[0];
    EXPECT_NE(DescribeAddedRuns(added, "bad.txt").find(", 1 refused"), std::string::npos);
    const std::vector<KeptRun> ranked = f.Ranked();
    ASSERT_EQ(ranked.size(), 1u);
    EXPECT_EQ(ranked[0].file, "20250101-120000.rec");
    EXPECT_FALSE(fs::exists(f.folder.PathOf("20250105-120000.rec")));
  }
}

}  // namespace
}  // namespace sixshot::best_runs
