#include "actors/motion.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/logic/game_fixture.h"
#include "tests/support/case_names.h"

namespace sixshot::testkit {
namespace {

using testkit::PrintTo;

class CreationTest : public GameTest {};

// A shot takes its angle before its speed; an enemy its speed before its angle.
TEST_F(CreationTest, NewShotTakesAngleThirdAndSpeedFourth) {
  NewShot(game, 1, 2, 45, 2.0f, 2);
  NewShot(game, 200, 300, 0, 20.0f, 1);
  const std::vector<S> shots = ShotRecords();
  ASSERT_EQ(shots.size(), 2u);
  const S& s = shots.back();
  EXPECT_EQ(s.x, 200.0f);
  EXPECT_EQ(s.y, 300.0f);
  EXPECT_EQ(s.speed, 20.0f);
  EXPECT_EQ(s.angle, 0);
  EXPECT_EQ(s.kind, 1);
  EXPECT_TRUE(game.Enemies.empty());
}

TEST_F(CreationTest, NewEnemyTakesSpeedThirdAndAngleFourth) {
  NewEnemy(game, 110, 50, 7.0f, 270, 5, 6, 50);
  const std::vector<Z> actors = ActorRecords();
  ASSERT_EQ(actors.size(), 1u);
  const Z& z = actors.back();
  EXPECT_EQ(z.x, 110.0f);
  EXPECT_EQ(z.y, 50.0f);
  EXPECT_EQ(z.speed, 7.0f);
  EXPECT_EQ(z.angle, 270);
  EXPECT_EQ(z.kind, 5);
  EXPECT_EQ(z.life, 6);
  EXPECT_EQ(z.timer, 50);
  EXPECT_TRUE(game.Shots.empty());
}

TEST_F(CreationTest, NegativePositionsAreKept) {
  NewShot(game, -3, -32, -180, 2.0f, 2);
  NewEnemy(game, -24, -57, 1.5f, 359, 8, 44, 0);
  EXPECT_EQ(ShotRecords().back().y, -32.0f);
  EXPECT_EQ(ShotRecords().back().angle, -180);
  EXPECT_EQ(ActorRecords().back().x, -24.0f);
  EXPECT_EQ(ActorRecords().back().y, -57.0f);
}

struct MotionCase {
  std::string name;
  float x, y, speed;
  int32_t angle;
  int steps;
  float want_x, want_y;
};
class MotionTest : public ::testing::TestWithParam<MotionCase> {};

// Expected values are the double-precision step rounded to a 32-bit real each
// time. Where noted, working the product in 32 bits would land elsewhere.
TEST_P(MotionTest, StepsAsWorkedInDoublePrecision) {
  const MotionCase& c = GetParam();
  S shot{c.x, c.y, c.speed, c.angle, 1};
  Z actor{c.x, c.y, c.speed, c.angle, 3, 9, 50};
  for (int i = 0; i < c.steps; ++i) {
    MoveActor(shot);
    MoveActor(actor);
  }
  EXPECT_EQ(shot.x, c.want_x);
  EXPECT_EQ(shot.y, c.want_y);
  EXPECT_EQ(actor.x, c.want_x);
  EXPECT_EQ(actor.y, c.want_y);
  // Nothing but the position changes.
  EXPECT_EQ(actor.speed, c.speed);
  EXPECT_EQ(actor.angle, c.angle);
  EXPECT_EQ(actor.life, 9);
  EXPECT_EQ(actor.timer, 50);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MotionTest,
    ::testing::Values(
        MotionCase{"PlayerShotUp", 200, 300, 20.0f, 0, 1, 200, 280},
        // sin(180 degrees) is not exactly zero in doubles; it vanishes in the rounding.
        MotionCase{"DownLeavesXExact", 200, 300, 2.0f, 180, 1, 200, 302},
        MotionCase{"LeftAtNinety", 499, 20, 7.0f, 90, 2, 485, 20},
        MotionCase{"RightAtTwoSeventy", 110, 20, 7.0f, 270, 2, 124, 20},
        MotionCase{"MinusOneEightyIsDown", 200, 300, 2.0f, -180, 1, 200, 302},
        MotionCase{"SevenHundredEightIsThreeFortyEight", 300, 100, 2.2f, 708, 2, 0x1.2cea3p+8f,
                   0x1.7ec8dcp+6f},
        // These two differ in the last place if the product is rounded to 32 bits.
        MotionCase{"GunshipEntryDriftingRight", 150, -32, 1.7f, 166, 3, 0x1.29884ap+7f,
                   -0x1.b0d2e6p+4f},
        MotionCase{"GunshipEntryDriftingLeft", 460, -32, 1.7f, 194, 3, 0x1.cd3bd8p+8f,
                   -0x1.b0d2e6p+4f},
        MotionCase{"DiagonalUpLeft", 321, 401, 2.0f, 45, 4, 0x1.3b57d8p+8f, 0x1.8b57d8p+8f},
        MotionCase{"DiagonalDownRight", 200, 300, 2.8f, -135, 3, 0x1.9be122p+7f, 0x1.31f08ep+8f}),
    [](const ::testing::TestParamInfo<MotionCase>& info) { return info.param.name; });

}  // namespace
}  // namespace sixshot::testkit
