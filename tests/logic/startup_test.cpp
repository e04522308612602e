#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/main_routine.h"
#include "game/state.h"
#include "game/steps.h"
#include "tests/support/case_names.h"
#include "tests/support/recording_platform.h"

namespace sixshot::testkit {
namespace {

using testkit::PrintTo;

class StartupTest : public ::testing::Test {
 protected:
  // Each key is pressed while the prompt's frame shows.
  void PressAtPrompt(const std::vector<int>& keys) {
    for (int key : keys) platform.PressAfterPresent(key);
  }

  std::vector<int> Polled() const {
    std::vector<int> out;
    for (const Call& c : platform.CallsOf("KeyHitCount")) out.push_back(c.ints[0]);
    return out;
  }

  // Steps the main routine through the prompt until it is answered; returns
  // the steps that polled for the answer.
  int AnswerPrompt() {
    EXPECT_EQ(routine.next(), MainRoutine::Next::kPrompt);
    EXPECT_TRUE(routine.Step());
    int polls = 0;
    while (routine.next() == MainRoutine::Next::kAnswer && polls < kMaxPolls) {
      EXPECT_TRUE(routine.Step());
      ++polls;
    }
    EXPECT_EQ(routine.next(), MainRoutine::Next::kAssets);
    return polls;
  }

  static constexpr int kMaxPolls = 1000;
  RecordingPlatform platform;
  Game game{platform};
  MainRoutine routine{game};
};

struct PromptCase {
  std::string name;
  std::vector<int> before_window;
  std::vector<int> at_prompt;
  int late_n_after_polls;  // a later N press, or -1
  bool full_screen;
  int loops;  // times through the polling loop
};
class PromptTest : public StartupTest, public ::testing::WithParamInterface<PromptCase> {};

// A window, the prompt, one present, then N and Y polled in turn until one
// was pressed; Y is asked after N, so both at once give full screen.
TEST_P(PromptTest, ChoosesTheDisplayFromTheKeysPressedAtThePrompt) {
  const PromptCase& c = GetParam();
  for (int key : c.before_window) platform.Press(key);
  PressAtPrompt(c.at_prompt);
  if (c.late_n_after_polls >= 0) platform.PressAfterPolls(keys::kN, c.late_n_after_polls);
  EXPECT_EQ(AnswerPrompt(), c.loops);

  const std::vector<Call>& calls = platform.calls();
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls[0].op, "OpenDisplay");
  EXPECT_EQ(calls[0].ints, (std::vector<int>{640, 480, 0}));
  EXPECT_EQ(calls[1].op, "DrawTextAt");
  EXPECT_EQ(calls[1].text, "FULLSCREEN Y/N");
  EXPECT_EQ(calls[1].reals, (std::vector<float>{9.0f, 9.0f}));
  EXPECT_EQ(calls[2].op, "PresentFrame");

  std::vector<int> want_polls;
  for (int i = 0; i < c.loops; ++i) {
    want_polls.push_back(keys::kN);
    want_polls.push_back(keys::kY);
  }
  EXPECT_EQ(Polled(), want_polls);
  const size_t after_loop = 3 + want_polls.size();
  std::vector<std::string> rest;
  for (size_t k = after_loop; k < calls.size(); ++k) rest.push_back(calls[k].op);
  if (c.full_screen) {
    EXPECT_EQ(rest, (std::vector<std::string>{"OpenDisplay", "HidePointer"}));
    EXPECT_EQ(calls[after_loop].ints, (std::vector<int>{640, 480, 1}));
  } else {
    EXPECT_TRUE(rest.empty());
  }
  // Nothing is drawn or presented while the loop polls.
  EXPECT_EQ(platform.presents(), 1);
  EXPECT_EQ(platform.Count("DrawTextAt"), 1);
}

// The web page runs one step a frame: the prompt's step draws and presents
// it, and each polling step asks N and Y once each and nothing else, until
// the one that finds the answer (which opens full screen for Y).
TEST_P(PromptTest, EachStepOfThePromptMakesItsOwnCalls) {
  const PromptCase& c = GetParam();
  for (int key : c.before_window) platform.Press(key);
  PressAtPrompt(c.at_prompt);
  if (c.late_n_after_polls >= 0) platform.PressAfterPolls(keys::kN, c.late_n_after_polls);
  ASSERT_TRUE(routine.Step());
  EXPECT_EQ(platform.Ops(),
            (std::vector<std::string>{"OpenDisplay", "DrawTextAt", "PresentFrame"}));
  int polls = 0;
  while (routine.next() == MainRoutine::Next::kAnswer && polls < kMaxPolls) {
    const size_t before = platform.calls().size();
    ASSERT_TRUE(routine.Step());
    ++polls;
    std::vector<std::string> step_ops;
    for (size_t k = before; k < platform.calls().size(); ++k) {
      step_ops.push_back(platform.calls()[k].op);
    }
    const bool answered = routine.next() != MainRoutine::Next::kAnswer;
    std::vector<std::string> want = {"KeyHitCount", "KeyHitCount"};
    if (answered && c.full_screen) {
      want.push_back("OpenDisplay");
      want.push_back("HidePointer");
    }
    EXPECT_EQ(step_ops, want) << "poll " << polls;
  }
  EXPECT_EQ(polls, c.loops);
  EXPECT_EQ(routine.next(), MainRoutine::Next::kAssets);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PromptTest,
    ::testing::Values(PromptCase{"N", {}, {keys::kN}, -1, false, 1},
                      PromptCase{"Y", {}, {keys::kY}, -1, true, 1},
                      PromptCase{"NThenY", {}, {keys::kN, keys::kY}, -1, true, 1},
                      PromptCase{"YThenN", {}, {keys::kY, keys::kN}, -1, true, 1},
                      PromptCase{
                          "KeysBeforeTheWindowAreFlushed", {keys::kY}, {keys::kN}, -1, false, 1},
                      PromptCase{"OtherKeysAreIgnored",
                                 {},
                                 {keys::kEnter, keys::kSpace, keys::kEscape, keys::kLeft},
                                 10,
                                 false,
                                 6}),
    [](const ::testing::TestParamInfo<PromptCase>& info) { return info.param.name; });

// Mask colour, both images, the four sounds, the music channel, then the music
// on it; every result kept where the game looks for it.
TEST_F(StartupTest, LoadsTheAssetsInOrderAndStartsTheMusicOnItsChannel) {
  LoadAssets(game);
  const std::vector<Call>& calls = platform.calls();
  ASSERT_EQ(calls.size(), 9u);
  EXPECT_EQ(calls[0].op, "SetMaskColour");
  EXPECT_EQ(calls[0].ints, (std::vector<int>{255, 0, 255}));

  EXPECT_EQ(calls[1].op, "LoadFrameImage");
  EXPECT_EQ(calls[1].text, "data/gb.png");
  EXPECT_EQ(calls[1].ints, (std::vector<int>{640, 960, 0, 3, kDefaultImageOptions}));
  EXPECT_EQ(calls[2].op, "LoadFrameImage");
  EXPECT_EQ(calls[2].text, "data/gs.png");
  EXPECT_EQ(calls[2].ints, (std::vector<int>{64, 64, 0, 32, kDefaultImageOptions}));
  EXPECT_EQ(game.Backdrop.handle, calls[1].result);
  EXPECT_EQ(game.Sprites.handle, calls[2].result);

  const std::vector<std::string> paths = {"data/se.wav", "data/ss.wav", "data/sc.wav",
                                          "data/sbg.ogg"};
  const std::vector<Sound> sounds = {game.ExplodeSound, game.ShootSound, game.CollectSound,
                                     game.Music};
  for (size_t i = 0; i < 4; ++i) {
    const Call& c = calls[3 + i];
    EXPECT_EQ(c.op, "LoadSoundFile");
    EXPECT_EQ(c.text, paths[i]);
    EXPECT_EQ(c.ints, std::vector<int>{i == 3 ? kSoundLoops : 0});
    EXPECT_EQ(sounds[i].handle, c.result);
  }

  EXPECT_EQ(calls[7].op, "AllocateChannel");
  EXPECT_EQ(game.MusicChannel.handle, calls[7].result);
  EXPECT_EQ(calls[8].op, "StartSound");
  EXPECT_EQ(calls[8].ints, (std::vector<int>{game.Music.handle, game.MusicChannel.handle}));
  EXPECT_TRUE(game.Shots.empty());
  EXPECT_TRUE(game.Enemies.empty());
}

struct FirstFrameCase {
  std::string name;
  std::vector<int> at_prompt;
  bool frame_ends_program;
  int32_t playing_after;
};
class PromptKeysCarryOverTest : public StartupTest,
                                public ::testing::WithParamInterface<FirstFrameCase> {};

// Presses made while the prompt waited in a window are still counted on the
// first frame; opening the full-screen display flushes them.
TEST_P(PromptKeysCarryOverTest, FirstFrameSeesOnlyPressesTheWindowKept) {
  const FirstFrameCase& c = GetParam();
  PressAtPrompt(c.at_prompt);
  AnswerPrompt();
  ASSERT_TRUE(routine.Step());  // the assets
  EXPECT_EQ(routine.Step(), !c.frame_ends_program);
  EXPECT_EQ(platform.ended(), c.frame_ends_program);
  EXPECT_EQ(game.Playing, c.playing_after);
  EXPECT_EQ(routine.next(),
            c.frame_ends_program ? MainRoutine::Next::kEnded : MainRoutine::Next::kFrame);
  if (c.frame_ends_program) {
    const size_t calls = platform.calls().size();
    EXPECT_FALSE(routine.Step());
    EXPECT_EQ(platform.calls().size(), calls) << "a step after the end did something";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, PromptKeysCarryOverTest,
    ::testing::Values(
        FirstFrameCase{"EscapeInAWindowEndsTheFirstFrame", {keys::kN, keys::kEscape}, true, 0},
        FirstFrameCase{"EscapeIsFlushedByFullScreen", {keys::kY, keys::kEscape}, false, 0},
        FirstFrameCase{"EnterInAWindowStartsAGame", {keys::kN, keys::kEnter}, false, 1},
        FirstFrameCase{"EnterIsFlushedByFullScreen", {keys::kY, keys::kEnter}, false, 0}),
    [](const ::testing::TestParamInfo<FirstFrameCase>& info) { return info.param.name; });

// The whole start-up, written once: prompt, assets, music, then frames until Escape.
TEST_F(StartupTest, RunGameGoesFromThePromptToTheFrameLoop) {
  PressAtPrompt({keys::kN});
  platform.ScriptFrames({{}, {}, {}, {keys::kEscape}});
  EXPECT_EQ(RunGame(platform), 0);
  EXPECT_TRUE(platform.ended());
  EXPECT_EQ(platform.presents(), 3);  // the prompt, then two frames
  const std::vector<std::string> ops = platform.Ops();
  const auto music = std::find(ops.begin(), ops.end(), "StartSound");
  const auto first_frame = std::find(ops.begin(), ops.end(), "DrawImageFrame");
  ASSERT_NE(music, ops.end());
  EXPECT_LT(music, first_frame);
  EXPECT_EQ(ops.back(), "EndProgram");
  EXPECT_EQ(platform.Count("EndProgram"), 1);
}

}  // namespace
}  // namespace sixshot::testkit
