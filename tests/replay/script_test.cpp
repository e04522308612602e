/*
 * Checks ParseScript, which turns script text into segments. Each segment holds a frame count, a
 * mask of held keys and, when the line has a slash section, press counts per key. Well-formed
 * texts must give exactly the expected segments. Each faulty text must fail with its line number
 * and a message. A script is refused at the first line starting beyond 64 MiB.
 */
#include "replay/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sixshot::replay {
namespace {

struct GoodCase {
  const char* name;
  std::string text;
  std::vector<Segment> expected;
};

TEST(ReplayScript, AcceptsWellFormedScripts) {
  // Taken together, the cases set these rules. Counts run from 1 to 100000000. Keys are upper-case
  // letters, each at most once, or a lone dash. A line may be 4096 bytes before its line end.
  // Press counts are indexed L, R, U, D, F, E, X, as the RLXR case shows with 1, 2, 0, 0, 0, 0, 1.
  const GoodCase cases[] = {
      {"empty", "", {}},
      {"only comments and blanks", "# a comment\n\n   \t\n  # indented comment\n", {}},
      {"no key", "5 -\n", {{5, 0}}},
      {"every key in any order", "1 XEFDURL\n", {{1, 0x7f}}},
      {"leading zeros", "007 F\n", {{7, kKeyFire}}},
      {"blanks around", " \t3\t \tLR \t\n", {{3, kKeyLeft | kKeyRight}}},
      {"carriage returns", "2 U\r\n3 D\r\n", {{2, kKeyUp}, {3, kKeyDown}}},
      {"no final line end", "4 E", {{4, kKeyEnter}}},
      {"largest count", "100000000 -", {{100000000, 0}}},
      {"line of exactly 4096 bytes", "1 F" + std::string(4093, ' ') + "\n", {{1, kKeyFire}}},
      {"press section", "2 F / FF\n", {{2, kKeyFire, true, {0, 0, 0, 0, 2, 0, 0}}}},
      {"tap without a hold", "1 - / E\n", {{1, 0, true, {0, 0, 0, 0, 0, 1, 0}}}},
      {"no press at all", "3 L / -\n", {{3, kKeyLeft, true, {}}}},
      {"presses in any order, blanks around",
       "1 LR\t/\tRLXR \r\n",
       {{1, kKeyLeft | kKeyRight, true, {1, 2, 0, 0, 0, 0, 1}}}},
      {"99 presses", "1 - / " + std::string(99, 'U'), {{1, 0, true, {0, 0, 99, 0, 0, 0, 0}}}},
      {"old and new lines mixed",
       "1 E\n1 E / E\n",
       {{1, kKeyEnter}, {1, kKeyEnter, true, {0, 0, 0, 0, 0, 1, 0}}}},
  };
  for (const GoodCase& c : cases) {
    std::vector<Segment> segments;
    ScriptError error;
    // ASSERT ends the test at the first text that fails, before its segments are compared.
    ASSERT_TRUE(ParseScript(c.text, segments, error)) << c.name << ": " << error.what;
    ASSERT_EQ(segments.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < segments.size(); ++i) {
      EXPECT_EQ(segments[i].frames, c.expected[i].frames) << c.name;
      EXPECT_EQ(segments[i].keys, c.expected[i].keys) << c.name;
      EXPECT_EQ(segments[i].has_presses, c.expected[i].has_presses) << c.name;
      // Lines without a slash are expected to leave has_presses and the counts as a bare Segment
      // has them.
      EXPECT_EQ(segments[i].presses, c.expected[i].presses) << c.name;
    }
  }
}

struct BadCase {
  const char* name;
  std::string text;
  // The 1-based line of the fault; blank and comment lines count.
  uint64_t line;
};

TEST(ReplayScript, RejectsFaultsNamingTheLine) {
  const BadCase cases[] = {
      {"unknown letter", "1 F\n2 Q\n", 2},
      {"lower-case letter", "1 f\n", 1},
      {"repeated letter", "# c\n3 LFL\n", 2},
      {"count of zero", "0 F\n", 1},
      {"count too large", "100000001 F\n", 1},
      {"huge count", "99999999999999999999999 F\n", 1},
      {"negative count", "-5 F\n", 1},
      {"non-numeric count", "five F\n", 1},
      {"missing keys", "5\n", 1},
      {"missing keys after blanks", "5   \n", 1},
      {"text after keys", "5 F now\n", 1},
      {"second key group", "5 L R\n", 1},
      {"dash with letters", "5 -F\n", 1},
      {"letters with dash", "5 F-\n", 1},
      {"no blank after count", "5F\n", 1},
      {"line too long", "\n1 F" + std::string(4094, ' ') + "\n", 2},
      {"long comment", "#" + std::string(5000, 'x') + "\n", 1},
      {"NUL byte", std::string("1 F\n2 L\0\n", 9), 2},
      {"NUL in a comment", std::string("# a\0b\n", 6), 1},
      {"stray carriage return", "1 F\r\r\n", 1},
      {"slash without presses", "1 F\n2 F /\n", 2},
      {"slash and blanks without presses", "2 F / \t\n", 1},
      {"no blank before slash", "2 F/ F\n", 1},
      {"no blank after slash", "2 F /F\n", 1},
      {"unknown press letter", "2 F / Q\n", 1},
      {"lower-case press letter", "2 F / f\n", 1},
      {"dash with press letters", "2 F / -F\n", 1},
      {"press letters with dash", "2 F / F-\n", 1},
      {"second slash", "2 F / F / F\n", 1},
      {"text after the presses", "2 F / F now\n", 1},
      {"100 presses of a key", "1 - / " + std::string(100, 'X') + "\n", 1},
      {"slash without keys", "2 / F\n", 1},
  };
  for (const BadCase& c : cases) {
    std::vector<Segment> segments;
    ScriptError error;
    EXPECT_FALSE(ParseScript(c.text, segments, error)) << c.name;
    EXPECT_EQ(error.line, c.line) << c.name;
    EXPECT_FALSE(error.what.empty()) << c.name;
  }
}

TEST(ReplayScript, RefusesTheFirstLineBeyond64MiB) {
  // Comment lines up to the limit, then a key line starting past it.
  const std::string comment = "#" + std::string(4094, 'c') + "\n";
  std::string text;
  uint64_t lines = 0;
  while (text.size() < kMaxScriptBytes) {
    text += comment;
    ++lines;
  }
  std::vector<Segment> segments;
  ScriptError error;
  ASSERT_TRUE(ParseScript(text, segments, error)) << error.what;  // exactly 64 MiB
  text += "1 F\n";
  EXPECT_FALSE(ParseScript(text, segments, error));
  // The refused line is the first one past the limit, one after all the comment lines.
  EXPECT_EQ(error.line, lines + 1);
  EXPECT_EQ(error.what, "script longer than 64 MiB");
}

}  // namespace
}  // namespace sixshot::replay
