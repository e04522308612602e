/*
 * Tests the end lines that close a recording, and checking a recording by replaying it.
 * FormatEndLines writes a SessionResult as one "#game FIRST LAST SCORE LEVEL" line per game, then
 * one "#end sixshot VERSION frames N games N state HEX" line. ReadEndLines reads them back: it
 * reports whether they are found, absent or bad, where the key part ends, and which line is wrong.
 * RunHeadless plays a parsed script to produce the result that a recording would state.
 * VerifyRecordingText replays the keys, compares what it reaches with the end lines, and returns a
 * verdict and a message, within VerifyLimits when it is given them.
 */
#include "replay/end_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay/headless_run.h"
#include "replay/script.h"
#include "replay/verify.h"

namespace sixshot::replay {
namespace {

TEST(EndLines, RoundTrip) {
  // The cases run from an empty session up to the limits: the lowest int score is written
  // -2147483647 - 1 because 2147483648 does not fit in an int literal, and 18-digit frame counts
  // and a version with '-', '+' and '~' must still round-trip.
  const SessionResult cases[] = {
      {"1.0", 0, {}, 0xcbf29ce484222325ull},
      {"1.0", 631, {{1, 631, 650, 7}}, 0x0123456789abcdefull},
      {"2.10-rc1+x~y",
       999999999999999999ull,
       {{1, 2, -2147483647 - 1, -21474836},
        {3, 3, 0, 0},
        {40, 999999999999999999ull, 2147483647, 99}},
       0xffffffffffffffffull},
  };
  for (const SessionResult& result : cases) {
    // The key part ends with its last newline, so keys_bytes must equal its length exactly.
    const std::string keys = "# a recording\n30 -\n1 - / E\n";
    const std::string text = keys + FormatEndLines(result);
    SCOPED_TRACE(text);
    const EndLinesRead read = ReadEndLines(text);
    ASSERT_EQ(read.kind, EndLinesRead::kFound) << read.line << ": " << read.what;
    EXPECT_EQ(read.result, result);
    EXPECT_EQ(read.keys_bytes, keys.size());
    // In brief, without the games: what ranking holds.
    const EndLinesRead brief = ReadEndLines(text, false);
    EXPECT_EQ(brief.summary, SessionSummary::Of(result));
    EXPECT_EQ(brief.summary, read.summary);
    EXPECT_TRUE(brief.result.games.empty());
    EXPECT_EQ(brief.summary.games, result.games.size());
    // Every reader of scripts takes them for comments.
    std::vector<Segment> script;
    ScriptError error;
    // The parser takes both the "#game" lines and the "#end" line as comments, leaving only the
    // two key lines "30 -" and "1 - / E" as segments.
    EXPECT_TRUE(ParseScript(text, script, error)) << error.line << ": " << error.what;
    EXPECT_EQ(script.size(), 2u);
  }
  // A worked case of the exact format: the state is written as 16 lower-case hex digits padded
  // with zeros, so 0xabc becomes 0000000000000abc.
  EXPECT_EQ(FormatEndLines({"1.0", 5002, {{1, 657, 656, 7}, {2502, 3503, 1001, 11}}, 0xabcull}),
            "#game 1 657 656 7\n#game 2502 3503 1001 11\n"
            "#end sixshot 1.0 frames 5002 games 2 state 0000000000000abc\n");
}

TEST(EndLines, ARecordingWithoutThemHasNone) {
  // "#end" only counts at a line's start and as a whole word ("#ending" does not), and with no end
  // lines the whole text counts as keys.
  for (const char* text : {"", "30 -\n", "# #end is not at the line's start\n5 F", "#ending\n"}) {
    const EndLinesRead read = ReadEndLines(text);
    EXPECT_EQ(read.kind, EndLinesRead::kNone) << text;
    EXPECT_EQ(read.keys_bytes, std::string(text).size());
  }
}

TEST(EndLines, GarbageIsRefusedWithItsLine) {
  const std::string end = "#end sixshot 1.0 frames 100 games 0 state 0123456789abcdef\n";
  const struct {
    std::string text;
    uint64_t line;
    const char* what;
  } cases[] = {
      {"10 -\n" + end + "10 -\n", 3, "nothing may follow the end line"},
      {"10 -\n" + end + "\n", 3, "nothing may follow the end line"},
      {"10 -\n" + end.substr(0, end.size() - 1), 2, "cut short"},
      {"10 -\n" + end.substr(0, 20), 2, "cut short"},
      {"#game 1 5 100 1\n", 2, "game lines without the end line"},
      {"#game 1 5 100 1\n10 -\n" + end, 2, "only game lines and the end line"},
      {"#end sixshot 1.0 frames 100 games 0 state 0123456789ABCDEF\n", 1, "16 lower-case"},
      {"#end sixshot 1.0 frames 100 games 0 state 0123456789abcde\n", 1, "16 lower-case"},
      {"#end sixshot 1.0  frames 100 games 0 state 0123456789abcdef\n", 1, "single spaces"},
      {"#end sixshot 1.0 frames 100 games 0 state 0123456789abcdef \n", 1, "single spaces"},
      {"#end sixshot 1.0 frames 100 state 0123456789abcdef\n", 1, "single spaces"},
      {"#end other 1.0 frames 100 games 0 state 0123456789abcdef\n", 1, "single spaces"},
      {"#end sixshot 1/0 frames 100 games 0 state 0123456789abcdef\n", 1, "bad version"},
      {"#end sixshot 1.0 frames 0100 games 0 state 0123456789abcdef\n", 1, "bad frame count"},
      {"#end sixshot 1.0 frames -1 games 0 state 0123456789abcdef\n", 1, "bad frame count"},
      {"#end sixshot 1.0 frames 1000000000000000000 games 0 state 0123456789abcdef\n", 1,
       "bad frame count"},
      {"#end sixshot 1.0 frames 100 games 1 state 0123456789abcdef\n", 1, "counts 1 games, 0"},
      {"#game 1 5 100 1\n" + end, 2, "counts 0 games, 1"},
      {"#game 0 5 100 1\n", 1, "first frame"},
      {"#game 6 5 100 1\n", 1, "last frame"},
      {"#game 1 5 -0 1\n", 1, "bad score"},
      {"#game 1 5 2147483648 1\n", 1, "bad score"},
      {"#game 1 5 1e3 1\n", 1, "bad score"},
      {"#game 1 5 100 +1\n", 1, "bad level"},
      {"#game 1 5 100\n", 1, "#game FIRST LAST SCORE LEVEL"},
      {"#game 1 5 100 1\n#game 5 9 100 1\n", 2, "after the game before it"},
      {"#game 1 500 100 1\n" + std::string("#end sixshot 1.0 frames 100 games 1 state ") +
           "0123456789abcdef\n",
       2, "past the session's last frame"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const EndLinesRead read = ReadEndLines(c.text);
    ASSERT_EQ(read.kind, EndLinesRead::kBad);
    EXPECT_EQ(read.line, c.line);
    EXPECT_NE(read.what.find(c.what), std::string::npos) << read.what;
  }
}

// A session of two games, the player idle in each until the enemies win,
// and a third started just before the end.
constexpr char kTwoGames[] = "# two games\n1 - / E\n2500 -\n1 - / E\n2500 R\n";

// Parses the keys, runs them headless and appends the end lines of that run, so the text verifies
// by construction; EXPECT is used instead of ASSERT because the function returns a value.
std::string Recorded(const std::string& keys) {
  std::vector<Segment> script;
  ScriptError error;
  EXPECT_TRUE(ParseScript(keys, script, error)) << error.what;
  return keys + FormatEndLines(RunHeadless(script).result);
}

// Replaces only the first match. If the text is not found, the test fails and the text comes back
// unchanged.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(EndLines, AHeadlessRunCountsEveryGameAndOneStillRunningAtTheEnd) {
  std::vector<Segment> script;
  ScriptError error;
  ASSERT_TRUE(ParseScript(std::string(kTwoGames) + "1 - / E\n99 L\n", script, error));
  const SessionResult result = RunHeadless(script).result;
  // The key lines add up to 1 + 2500 + 1 + 2500 + 1 + 99 = 5102 frames; the third game is still
  // running and is counted with last frame 5102.
  EXPECT_EQ(result.frames, 5102u);
  const std::vector<GameResult> games = {
      {1, 657, 656, 7}, {2502, 3503, 1001, 11}, {5003, 5102, 99, 1}};
  EXPECT_EQ(result.games, games);
  // Best is the game with the highest score, here game 2 with 1001.
  ASSERT_NE(result.Best(), nullptr);
  EXPECT_EQ(result.Best()->score, 1001);
}

TEST(Verify, ReplaysTheKeysAgainstWhatTheEndLinesState) {
  const std::string good = Recorded(kTwoGames);
  ASSERT_NE(good.find("#game 2502 3503 1001 11\n"), std::string::npos) << good;
  // The end line and everything after it, which is the last line of the recording.
  const std::string end = good.substr(good.find("#end"));
  const struct {
    const char* name;
    std::string text;
    Verification::Verdict verdict;
    const char* message;
  } cases[] = {
      {"as written", good, Verification::kVerified,
       "verified: 5002 frames, 2 games: 656 (level 7), 1001 (level 11); recorded by sixshot "},
      {"a score raised", Replace(good, "3503 1001 11", "3503 1002 11"), Verification::kDiffers,
       "does not verify: game 2 score: the recording states 1002, the replay reaches 1001"},
      {"a level raised", Replace(good, "656 7", "656 8"), Verification::kDiffers,
       "game 1 level: the recording states 8"},
      {"a key line changed", Replace(good, "2500 R", "2500 L"), Verification::kDiffers,
       "does not verify: game 2 last frame: the recording states 3503, the replay reaches "},
      {"a key line lengthened", Replace(good, "2500 -", "2600 -"), Verification::kDiffers,
       "does not verify: frames: the recording states 5002, its keys hold 5102"},
      // A session ends on the frame that counts Escape: a recording holds no
      // key after it.
      {"Escape added", Replace(good, "2500 R\n", "2500 R\n1 X\n"), Verification::kDiffers,
       "frames: the recording states 5002, its keys hold 5003"},
      // Weeks of frames behind an end line of five: refused before any runs.
      {"keys far past the end line",
       "100000000 -\n100000000 -\n#end sixshot 1.0 frames 5 games 0 state 0000000000000000\n",
       Verification::kDiffers, "frames: the recording states 5, its keys hold 200000000"},
      {"keys short of the end line", Replace(good, "2500 R", "2400 R"), Verification::kDiffers,
       "frames: the recording states 5002, its keys hold 4902"},
      {"keys after Escape", Replace(good, "2500 R\n", "1 X\n2499 R\n"), Verification::kDiffers,
       "frames: the recording states 5002, the replay reaches 2503"},
      {"the state changed", Replace(good, end.substr(end.size() - 4), "000\n"),
       Verification::kDiffers, "state: the recording states "},
      {"a game left out", Replace(Replace(good, "#game 1 657 656 7\n", ""), "games 2", "games 1"),
       Verification::kDiffers, "games: the recording states 1, the replay reaches 2"},
      {"cut in the end line", good.substr(0, good.size() - 10), Verification::kBad, ":8: "},
      {"cut just before the last line end", good.substr(0, good.size() - 1), Verification::kBad,
       "cut short"},
      {"cut in the game lines", good.substr(0, good.find("#game 2502") + 3), Verification::kBad,
       ":7: "},
      {"cut before the end lines", good.substr(0, good.find("#game")),
       Verification::kNothingToVerify, "nothing to verify"},
      {"cut in the keys", good.substr(0, good.find("2500 R")), Verification::kNothingToVerify,
       "nothing to verify"},
      {"a bad key line", Replace(good, "2500 R", "2500 Q"), Verification::kBad, ":5: unknown key"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Verification v = VerifyRecordingText(c.text, "best.rec");
    EXPECT_EQ(v.verdict, c.verdict) << v.message;
    EXPECT_NE(v.message.find(c.message), std::string::npos) << v.message;
    if (c.verdict != Verification::kVerified) {
      // Each message other than a success starts with the file name.
      EXPECT_EQ(v.message.rfind("best.rec", 0), 0u);
    }
  }
}

// Bytes of the file that reach a message are shown escaped: an end line
// cannot move the terminal's cursor, clear its line or print a fake verdict.
TEST(Verify, ShowsTheFilesBytesEscaped) {
  // The common ending that completes each "#end" line below.
  const std::string state = " games 0 state 0000000000000000\n";
  const struct {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"a carriage return and a line clearing in the frame count",
       "5 -\n#end sixshot 1.0 frames 5\r\x1b[2Kverified:_20000_frames" + state,
       "best.rec:2: bad frame count '5\\x0d\\x1b[2Kverified:_20000_frames'"},
      {"a colour in the version", "5 -\n#end sixshot \x1b[32m1.0 frames 5" + state,
       "best.rec:2: bad version '\\x1b[32m1.0'"},
      {"bytes past ASCII and a backslash in a score",
       "5 -\n#game 1 5 \xc3\xa9\\9 1\n#end sixshot 1.0 frames 5" + state,
       "best.rec:2: bad score '\\xc3\\xa9\\\\9'"},
      {"a bell as a key", "5 \a\n", "best.rec:1: unknown key '\\x07'"},
      {"a long word: its first 40 bytes",
       "5 -\n#end sixshot 1.0 frames " + std::string(100, '\x1b') + state,
       "best.rec:2: bad frame count '\\x1b\\x1b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Verification v = VerifyRecordingText(c.text, "best.rec");
    EXPECT_EQ(v.verdict, Verification::kBad);
    EXPECT_EQ(v.message.rfind(c.message, 0), 0u) << v.message;
    // The length bound and the printable-ASCII check hold even for the 100-byte word of escapes.
    EXPECT_LT(v.message.size(), 300u);
    for (const char byte : v.message) {
      EXPECT_TRUE(byte >= 0x20 && byte < 0x7f) << "byte " << int(byte) << " in " << v.message;
    }
  }
}

TEST(Verify, RefusesWhatGoesPastItsBounds) {
  const std::string good = Recorded(kTwoGames);
  VerifyLimits bound;
  // One frame under the stated 5002 is already refused; the next check shows a bound equal to the
  // frame count passes.
  bound.max_frames = 5001;
  Verification v = VerifyRecordingText(good, "best.rec", bound);
  EXPECT_EQ(v.verdict, Verification::kTooLong);
  EXPECT_EQ(v.message,
            "best.rec: too long to verify: the recording states 5002 frames, past the bound of "
            "5001");
  // A too-long verdict is reported with the value 4.
  EXPECT_EQ(ReportVerification(v, "test"), 4);

  bound.max_frames = 5002;
  EXPECT_EQ(VerifyRecordingText(good, "best.rec", bound).verdict, Verification::kVerified);

  int asked = 0;
  // The first call already answers no, and the replay stops after 4096 of the 5002 frames, so
  // keep_going is first asked after 4096 frames.
  bound.keep_going = [&asked] { return ++asked < 1; };
  bound.stop_reason = "past 1 s of processor time";
  v = VerifyRecordingText(good, "best.rec", bound);
  EXPECT_EQ(v.verdict, Verification::kTooLong);
  EXPECT_EQ(v.message,
            "best.rec: too long to verify: stopped after 4096 of its 5002 frames: past 1 s of "
            "processor time");
}

}  // namespace
}  // namespace sixshot::replay
