#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/logic/game_fixture.h"

namespace sixshot::testkit {
namespace {

class FrameLoopTest : public GameTest {
 protected:
  // The op of each call, with the image frame for draws ("Draw b0", "Draw s7").
  std::vector<std::string> Sequence() const {
    std::vector<std::string> out;
    for (const Call& c : platform.calls()) {
      if (c.op == "DrawImageFrame") {
        const char image = c.ints[0] == game.Backdrop.handle ? 'b' : 's';
        out.push_back(std::string("Draw ") + image + std::to_string(c.ints[1]));
      } else if (c.op == "KeyHitCount" || c.op == "KeyHeld") {
        out.push_back(c.op + " " + std::to_string(c.ints[0]));
      } else if (c.op != "DrawTextAt" && c.op != "SetDrawColour" && c.op != "SetDrawScale") {
        out.push_back(c.op);
      }
    }
    return out;
  }

  std::vector<std::string> WhiteTexts() const {
    const std::vector<Call> texts = platform.CallsOf("DrawTextAt");
    std::vector<std::string> out;
    for (size_t k = texts.size() - 3; k < texts.size(); ++k) out.push_back(texts[k].text);
    return out;
  }

  // Lives 1, shield running out on this frame and an enemy over the core: the
  // next frame loses the last life.
  void SetUpLastLifeLost() {
    StartPlaying();
    game.Lives = 1;
    game.ShieldTimer = 1;
    game.Score = 500;
    AddShot({450, 250, 20.0f, 0, 1});
    AddActor({300, 400, 0.0f, 180, 3, 9, 50});
  }
};

TEST_F(FrameLoopTest, FirstFrameShowsTheTitleOverTheBackground) {
  EXPECT_TRUE(StepFrame(game));
  EXPECT_EQ(Sequence(), (std::vector<std::string>{"Draw b0", "KeyHitCount 13", "Draw b2",
                                                  "PresentFrame", "KeyHitCount 27"}));
  const std::vector<Call> draws = platform.CallsOf("DrawImageFrame");
  EXPECT_EQ(draws[0].reals, (std::vector<float>{0.0f, -479.5f}));
  EXPECT_EQ(draws[1].reals, (std::vector<float>{0.0f, 0.0f}));
  EXPECT_EQ(platform.Count("DrawTextAt"), 78);
  EXPECT_EQ(WhiteTexts(), (std::vector<std::string>{"SCORE: 0", "LIVES: 0", "LEVEL: 0"}));
  EXPECT_EQ(game.Playing, 0);
}

// Enter's frame is still a title frame and empties both lists; the start
// values hold from then on, and the fire count and the scroll carry over.
TEST_F(FrameLoopTest, EnterStartsAGameOnTheNextFrame) {
  game.FireCounter = 7;
  game.ScrollY = 100.0f;
  game.Score = 900;
  AddShot({300, 200, 20.0f, 0, 1});
  AddActor({300, 100, 1.0f, 180, 4, 2, 40});
  platform.Press(keys::kEnter);
  StepFrame(game);
  EXPECT_EQ(Sequence()[2], "Draw b2");
  EXPECT_TRUE(game.Shots.empty());
  EXPECT_TRUE(game.Enemies.empty());
  EXPECT_EQ(game.Playing, 1);
  EXPECT_EQ(game.PlayerX, 304.0f);
  EXPECT_EQ(game.PlayerY, 400.0f);
  EXPECT_EQ(game.ShieldTimer, 180);
  EXPECT_EQ(game.Score, 0);
  EXPECT_EQ(game.Lives, 3);
  EXPECT_EQ(game.Ticks, 100);
  EXPECT_EQ(game.FireCounter, 7);
  EXPECT_EQ(game.ScrollY, 100.5f);

  struct AtShip {
    int32_t ticks, score, shield;
  } at_ship{};
  platform.on_call = [&](const Call& c) {
    if (c.op == "DrawImageFrame" && c.ints[0] == game.Sprites.handle && c.ints[1] == 0) {
      at_ship = {game.Ticks, game.Score, game.ShieldTimer};
    }
  };
  platform.ClearCalls();
  StepFrame(game);
  EXPECT_EQ(at_ship.ticks, 101);
  EXPECT_EQ(at_ship.score, 1);
  EXPECT_EQ(at_ship.shield, 179);
  EXPECT_EQ(WhiteTexts(), (std::vector<std::string>{"SCORE: 1", "LIVES: 3", "LEVEL: 1"}));
  EXPECT_EQ(platform.Count("KeyHitCount"), 1);  // Escape only; Enter is not asked in play
}

// Bottom to top: background, ship and shield, enemies, shots, overlay, texts.
TEST_F(FrameLoopTest, PlayingFrameDrawsInLayerOrder) {
  StartPlaying();
  AddActor({200, 100, 2.0f, 180, 6, 1, 1});
  AddShot({450, 100, 2.0f, 180, 2});
  StepFrame(game);
  EXPECT_EQ(Sequence(),
            (std::vector<std::string>{"Draw b0", "KeyHeld 37", "KeyHeld 39", "KeyHeld 38",
                                      "KeyHeld 40", "Draw s0", "Draw s7", "KeyHeld 32", "Draw s6",
                                      "Draw s2", "Draw b1", "PresentFrame", "KeyHitCount 27"}));
  const std::vector<Call> draws = platform.CallsOf("DrawImageFrame");
  EXPECT_EQ(draws.back().reals, (std::vector<float>{0.0f, 0.0f}));
  // The status texts come after the overlay.
  const std::vector<std::string> ops = platform.Ops();
  EXPECT_EQ(ops[10], "DrawImageFrame");
  EXPECT_EQ(ops[11], "SetDrawScale");
}

// The collision pass sees the actors where the last frame left them and the
// ship where it has just moved; the enemy and shot updates move them after it.
TEST_F(FrameLoopTest, CollisionsComeAfterTheShipMovesAndBeforeTheActorsDo) {
  StartPlaying();
  AddShot({310, 92, 20.0f, 0, 1});  // touches the mine's top edge until it moves
  AddActor({300, 100, 1.0f, 180, 4, 2, 40});
  AddShot({307, 422, 2.0f, 270, 2});  // reaches the core only once the ship steps left
  platform.SetHeld({keys::kLeft});
  StepFrame(game);
  EXPECT_TRUE(game.Shots.empty());
  EXPECT_EQ(ActorRecords()[0].life, 1);
}

TEST_F(FrameLoopTest, CountersMoveOncePerPlayingFrameAndTheShieldKeepsFalling) {
  StartPlaying();
  game.ShieldTimer = -5;
  StepFrame(game);
  StepFrame(game);
  EXPECT_EQ(game.Ticks, 102);
  EXPECT_EQ(game.Score, 2);
  EXPECT_EQ(game.ShieldTimer, -7);
}

// The frame that loses the last life is still a playing frame, overlay and all,
// showing lives 0; the next frame is a title frame with the actors gone and the
// final score and level still shown.
TEST_F(FrameLoopTest, LosingTheLastLifeFinishesTheFrameThenShowsTheTitle) {
  SetUpLastLifeLost();
  StepFrame(game);
  EXPECT_EQ(game.Lives, 0);
  EXPECT_EQ(game.Playing, 0);
  EXPECT_EQ(Sequence()[Sequence().size() - 3], "Draw b1");
  // 500, one for the frame, 300 for the gunship that rammed.
  EXPECT_EQ(WhiteTexts(), (std::vector<std::string>{"SCORE: 801", "LIVES: 0", "LEVEL: 1"}));
  EXPECT_FALSE(game.Enemies.empty());

  platform.ClearCalls();
  StepFrame(game);
  EXPECT_EQ(Sequence(), (std::vector<std::string>{"Draw b0", "KeyHitCount 13", "Draw b2",
                                                  "PresentFrame", "KeyHitCount 27"}));
  EXPECT_TRUE(game.Enemies.empty());
  EXPECT_TRUE(game.Shots.empty());
  EXPECT_EQ(WhiteTexts(), (std::vector<std::string>{"SCORE: 801", "LIVES: 0", "LEVEL: 1"}));
}

TEST_F(FrameLoopTest, EnterPressedDuringPlayStartsTheNextGameAtOnce) {
  SetUpLastLifeLost();
  platform.Press(keys::kEnter);
  StepFrame(game);  // last life lost; Enter is not asked
  ASSERT_EQ(game.Playing, 0);
  StepFrame(game);  // title frame: the waiting press starts a game
  EXPECT_EQ(game.Playing, 1);
  EXPECT_EQ(game.Lives, 3);
}

// Auto-repeat does not count: a held Enter starts nothing more.
TEST_F(FrameLoopTest, HeldEnterStartsOneGameOnly) {
  platform.Hold(keys::kEnter);
  StepFrame(game);
  ASSERT_EQ(game.Playing, 1);
  game.Lives = 0;  // game over at the end of the next frame
  game.ShieldTimer = 100;
  StepFrame(game);
  ASSERT_EQ(game.Playing, 0);
  for (int i = 0; i < 5; ++i) StepFrame(game);
  EXPECT_EQ(game.Playing, 0);
  platform.Release(keys::kEnter);
  platform.Hold(keys::kEnter);
  StepFrame(game);
  EXPECT_EQ(game.Playing, 1);
}

// The title state asks only Enter and Escape: a held space bar changes nothing.
TEST_F(FrameLoopTest, TitleFramesLeaveTheFireCountAlone) {
  game.FireCounter = 7;
  platform.SetHeld({keys::kSpace, keys::kLeft});
  for (int i = 0; i < 3; ++i) StepFrame(game);
  EXPECT_EQ(game.FireCounter, 7);
  EXPECT_EQ(platform.Count("KeyHeld"), 0);
  EXPECT_EQ(game.PlayerX, 0.0f);
}

// 0.5, 1.0, ... 480.0, then 0.0: a cycle of 961 frames, never above 480.
TEST_F(FrameLoopTest, BackgroundScrollsHalfAPixelAndWrapsAfter961Frames) {
  for (int i = 0; i < 962; ++i) StepFrame(game);
  std::vector<float> ys;
  for (const Call& c : DrawsOf(game.Backdrop)) {
    if (c.ints[1] == 0) ys.push_back(c.reals[1]);
  }
  ASSERT_EQ(ys.size(), 962u);
  for (int k = 1; k <= 960; ++k) ASSERT_EQ(ys[k - 1], 0.5f * k - 480.0f) << "frame " << k;
  EXPECT_EQ(ys[959], 0.0f);
  EXPECT_EQ(ys[960], -480.0f);  // ScrollY back to 0.0
  EXPECT_EQ(ys[961], -479.5f);  // as on the first frame
  EXPECT_EQ(game.ScrollY, 0.5f);
}

TEST_F(FrameLoopTest, ScrollGoesOnThroughPlayAndStateChanges) {
  game.ScrollY = 479.5f;
  StartPlaying();
  StepFrame(game);
  EXPECT_EQ(game.ScrollY, 480.0f);
  StepFrame(game);
  EXPECT_EQ(game.ScrollY, 0.0f);
}

class EscapeTest : public FrameLoopTest, public ::testing::WithParamInterface<bool> {};

// Escape ends the program after the frame has been presented, in either state.
TEST_P(EscapeTest, EscapeEndsTheProgramAfterTheFrameIsShown) {
  if (GetParam()) StartPlaying();
  EXPECT_TRUE(StepFrame(game));
  platform.ClearCalls();
  platform.Press(keys::kEscape);
  EXPECT_FALSE(StepFrame(game));
  const std::vector<std::string> seq = Sequence();
  ASSERT_GE(seq.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(seq.end() - 3, seq.end()),
            (std::vector<std::string>{"PresentFrame", "KeyHitCount 27", "EndProgram"}));
  EXPECT_TRUE(platform.ended());
}

INSTANTIATE_TEST_SUITE_P(States, EscapeTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Playing" : "Title");
                         });

}  // namespace
}  // namespace sixshot::testkit
