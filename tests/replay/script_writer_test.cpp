/*
 * Checks the writer that turns frame-by-frame keys into script text. Equal frames merge into one
 * run line, and a press section is added only where a frame's presses differ from those its held
 * keys imply. Runs split at kMaxCount. Output is checked against fixed texts and by round trips
 * through ScheduledFrames and a headless platform. FirstFrames is checked for cutting a script to
 * its first frames.
 */
#include "replay/script_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "replay/headless_platform.h"
#include "replay/key_schedule.h"
#include "replay/script.h"
#include "tests/replay/timelines.h"

namespace sixshot::replay {
namespace {

FrameKeys Keys(uint8_t held, std::array<uint8_t, kScriptKeys> presses) {
  FrameKeys frame;
  frame.held = held;
  frame.presses = presses;
  return frame;
}

TEST(ScriptWriter, WritesRunsAndPressSectionsOnlyWhereNeeded) {
  // A hold's first frame with one press of F, F being index 4 of the press counts, is what a key
  // going down implies, so it needs no press section.
  const FrameKeys fire_down = Keys(kKeyFire, {0, 0, 0, 0, 1, 0, 0});
  const FrameKeys fire_held = Keys(kKeyFire, {});
  const FrameKeys none = Keys(0, {});
  struct Case {
    const char* name;
    std::vector<FrameKeys> frames;
    std::string text;
  };
  // In these cases a line's press section gives only its first frame's presses, and the rest of
  // the run are plain holds; when a section is written, it lists every press, implied ones
  // included.
  const Case cases[] = {
      {"nothing", {}, ""},
      {"a hold is one line", {fire_down, fire_held, fire_held}, "3 F\n"},
      {"idle then a hold", {none, none, fire_down, fire_held}, "2 -\n2 F\n"},
      {"a tap within a frame", {none, Keys(0, {0, 0, 0, 0, 0, 1, 0}), none}, "1 -\n2 - / E\n"},
      {"let go and pressed again between frames",
       {fire_down, fire_held, Keys(kKeyFire, {0, 0, 0, 0, 1, 0, 0}), fire_held},
       "2 F\n2 F / F\n"},
      {"a key down without a press", {Keys(kKeyLeft, {})}, "1 L / -\n"},
      {"presses of several keys, in key order",
       {Keys(kKeyUp | kKeyDown, {2, 0, 1, 1, 0, 0, 1})},
       "1 UD / LLUDX\n"},
      {"presses above the cap are clamped",
       {Keys(0, {0, 0, 0, 0, 200, 0, 0})},
       "1 - / " + std::string(kMaxPresses, 'F') + "\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(WriteScript(c.frames), c.text) << c.name;
}

TEST(ScriptWriter, SplitsRunsAtTheLargestCount) {
  ScriptWriter writer;
  // kMaxCount + 2 empty frames give one line at the largest count, then the 2 left over.
  for (uint32_t i = 0; i < kMaxCount + 2; ++i) writer.Add(FrameKeys{});
  EXPECT_EQ(writer.TakeAll(), "100000000 -\n2 -\n");
}

// What the game reads, asked the way a frame loop asks: some keys not on
// every frame, so presses add up in between.
std::vector<int> Answers(const std::vector<FrameKeys>& frames) {
  HeadlessPlatform platform;
  std::vector<int> answers;
  for (std::size_t f = 0; f < frames.size(); ++f) {
    platform.BeginFrame(frames[f]);
    for (int i = 0; i < kScriptKeys; ++i) {
      answers.push_back(platform.KeyHeld(kKeyCodes[i]));
      // Hit counts are read only every third frame for each key, so presses from the frames
      // between reads add up; both timelines must give the same sums.
      if ((f + static_cast<std::size_t>(i)) % 3 == 0) {
        answers.push_back(platform.KeyHitCount(kKeyCodes[i]));
      }
    }
  }
  return answers;
}

TEST(ScriptWriter, RoundTripsGeneratedTimelines) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    const std::vector<FrameKeys> frames = GenerateTimeline(seed, 2000);
    const std::string text = WriteScript(frames);
    // Each seed's timeline must need at least one press section, so that path is exercised.
    EXPECT_NE(text.find(" / "), std::string::npos) << "seed " << seed;
    const std::vector<FrameKeys> replayed = ScheduledFrames(text);
    ASSERT_EQ(replayed.size(), frames.size()) << "seed " << seed;
    for (std::size_t f = 0; f < frames.size(); ++f) {
      ASSERT_EQ(replayed[f], frames[f]) << "seed " << seed << ", frame " << f + 1;
    }
    EXPECT_EQ(Answers(replayed), Answers(frames)) << "seed " << seed;
  }
}

TEST(ScriptWriter, WritesOldScriptsWithoutPressSections) {
  // Scripts of the old form read back and written again come out the same.
  const std::string text = "1 E\n300 RF\n1 -\n120 LF\n40 -\n1 X\n";
  const std::string written = WriteScript(ScheduledFrames(text));
  EXPECT_EQ(written, text);
}

TEST(ScriptWriter, ResultIsTheSameHoweverItIsTaken) {
  const std::vector<FrameKeys> frames = GenerateTimeline(7, 500);
  ScriptWriter writer;
  std::string text;
  for (std::size_t f = 0; f < frames.size(); ++f) {
    writer.Add(frames[f]);
    // TakeFinishedLines hands over completed lines; TakeAll also ends the current run early,
    // splitting it into two lines that play the same frames.
    if (f % 37 == 0) text += writer.TakeFinishedLines();
    if (f % 101 == 0) text += writer.TakeAll();  // a line closed early means the same
  }
  text += writer.TakeAll();
  EXPECT_EQ(ScheduledFrames(text), frames);
}

}  // namespace
}  // namespace sixshot::replay

namespace sixshot::replay {
namespace {

// A script cut to its first frames keeps its lines as they are up to the cut
// and plays exactly those frames.
TEST(ScriptWriter, CutsAScriptToItsFirstFrames) {
  const std::string text = "# a comment\n30 -\n1 F / FF\n120 RF\n# another\n10 X\n";
  // A run is shortened at the cut (120 RF becomes 1 RF at frame 32), a line with a press section
  // is kept whole with its first frame, and comment lines are kept up to the next key line past
  // the cut, as at 151.
  const struct {
    uint64_t frames;
    std::string cut;
  } cases[] = {
      {0, "# a comment\n"},
      {30, "# a comment\n30 -\n"},
      {31, "# a comment\n30 -\n1 F / FF\n"},
      {32, "# a comment\n30 -\n1 F / FF\n1 RF\n"},
      {151, "# a comment\n30 -\n1 F / FF\n120 RF\n# another\n"},
      {152, "# a comment\n30 -\n1 F / FF\n120 RF\n# another\n1 X\n"},
      {161, text},
      {1000, text},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frames);
    const std::string cut = FirstFrames(text, c.frames);
    EXPECT_EQ(cut, c.cut);
    const std::vector<FrameKeys> all = ScheduledFrames(text);
    const std::vector<FrameKeys> first = ScheduledFrames(cut);
    ASSERT_EQ(first.size(), std::min<std::size_t>(c.frames, all.size()));
    EXPECT_TRUE(std::equal(first.begin(), first.end(), all.begin()));
  }
  // Text that does not parse cuts to nothing.
  EXPECT_EQ(FirstFrames("10 Q\n", 5), "");
}

}  // namespace
}  // namespace sixshot::replay
