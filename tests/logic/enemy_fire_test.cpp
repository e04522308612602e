#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "actors/actor_updates.h"
#include "tests/logic/game_fixture.h"
#include "tests/support/case_names.h"

namespace sixshot::testkit {
namespace {

using testkit::PrintTo;

// The largest 32-bit real below 128: adding 16 in 32 bits rounds up to 144,
// while a sum worked in double precision would truncate to 143.
const float kJustBelow128 = std::nextafter(128.0f, 0.0f);

class EnemyFireTest : public GameTest {
 protected:
  EnemyFireTest() {
    StartPlaying();
    game.PlayerX = 300.0f;
    game.PlayerY = 400.0f;
  }
};

struct AimedTimerCase {
  int32_t timer_before;
  bool fires;
  int32_t timer_after;
};
void PrintTo(const AimedTimerCase& c, std::ostream* out) {
  *out << "Timer" << c.timer_before;
}

class GunshipTimerTest : public EnemyFireTest,
                         public ::testing::WithParamInterface<AimedTimerCase> {};

// A gunship above the ship fires at timer 8, 4 and 1 (after the count-down),
// and reloads to 50 at 1.
TEST_P(GunshipTimerTest, FiresAtEightFourAndOneAndReloadsAtOne) {
  const AimedTimerCase& c = GetParam();
  AddActor({300, 100, 0.0f, 180, 3, 9, c.timer_before});
  UpdateEnemies(game);
  EXPECT_EQ(game.Shots.size(), c.fires ? 1u : 0u);
  EXPECT_EQ(ActorRecords()[0].timer, c.timer_after);
}

INSTANTIATE_TEST_SUITE_P(Timers, GunshipTimerTest,
                         ::testing::Values(AimedTimerCase{10, false, 9}, AimedTimerCase{9, true, 8},
                                           AimedTimerCase{6, false, 5}, AimedTimerCase{5, true, 4},
                                           AimedTimerCase{3, false, 2}, AimedTimerCase{2, true, 50},
                                           AimedTimerCase{1, false, 0},
                                           AimedTimerCase{51, false, 50}),
                         ::testing::PrintToStringParamName());

TEST_F(EnemyFireTest, GunshipFiresABurstOfThreeEveryFortyNineFrames) {
  AddActor({300, 100, 0.0f, 180, 3, 9, 50});
  std::vector<int> fired;
  for (int frame = 1; frame <= 100; ++frame) {
    const size_t before = game.Shots.size();
    UpdateEnemies(game);
    if (game.Shots.size() != before) fired.push_back(frame);
  }
  EXPECT_EQ(fired, (std::vector<int>{42, 46, 49, 91, 95, 98}));
}

// Level with the ship or below it: no bullet, yet the reload still happens.
TEST_F(EnemyFireTest, GunshipNotAboveTheShipHoldsFireButStillReloads) {
  for (float y : {400.0f, 430.0f}) {
    game.Enemies.Clear();
    AddActor({300, y, 0.0f, 180, 3, 9, 2});
    UpdateEnemies(game);
    EXPECT_TRUE(game.Shots.empty()) << "y " << y;
    EXPECT_EQ(ActorRecords()[0].timer, 50) << "y " << y;
  }
}

// The comparison and the aim use the position after this frame's move.
TEST_F(EnemyFireTest, GunshipComparesItsMovedPosition) {
  AddActor({300, 398.5f, 1.7f, 180, 3, 9, 9});
  UpdateEnemies(game);
  EXPECT_TRUE(game.Shots.empty());
}

struct AimCase {
  std::string name;
  float player_x, player_y;
  int32_t angle;
};
class GunshipAimTest : public EnemyFireTest, public ::testing::WithParamInterface<AimCase> {};

// From the gunship's top-left corner at (300, 100) toward the ship's; the
// heading is cut toward zero, not rounded down.
TEST_P(GunshipAimTest, AimsAtTheShipsCorner) {
  const AimCase& c = GetParam();
  game.PlayerX = c.player_x;
  game.PlayerY = c.player_y;
  AddActor({300, 100, 0.0f, 180, 3, 9, 9});
  UpdateEnemies(game);
  const std::vector<S> shots = ShotRecords();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].angle, c.angle);
  EXPECT_EQ(shots[0].speed, 2.0f);
  EXPECT_EQ(shots[0].kind, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Headings, GunshipAimTest,
    ::testing::Values(AimCase{"StraightDown", 300, 400, -180}, AimCase{"DownRight", 400, 200, -135},
                      AimCase{"DownLeft", 200, 200, -225}, AimCase{"ShallowRight", 400, 150, -116},
                      AimCase{"ShallowLeft", 200, 150, -243},
                      AimCase{"JustRightOfBelowIsCutTowardZero", 301, 400, -179}),
    [](const ::testing::TestParamInfo<AimCase>& info) { return info.param.name; });

// The aimed bullet starts at trunc(x + 16), trunc(y + 32); the sums are 32-bit
// reals, rounded before they are cut, and the bullet moves later in the frame.
TEST_F(EnemyFireTest, AimedBulletStartsBelowTheGunshipsMiddle) {
  AddActor({kJustBelow128, 100.75f, 0.0f, 180, 3, 9, 9});
  UpdateEnemies(game);
  const std::vector<S> shots = ShotRecords();
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].x, 144.0f);
  EXPECT_EQ(shots[0].y, 132.0f);
}

// Spiral: a bullet every frame at 12 x timer (after the count-down); at 0 the
// timer reloads to 60, so the next heading is 708.
TEST_F(EnemyFireTest, CrosserFiresEveryFrameTurningTwelveDegrees) {
  AddActor({300, 100, 0.0f, 90, 5, 6, 3});
  for (int i = 0; i < 4; ++i) UpdateEnemies(game);
  std::vector<int32_t> angles;
  for (const S& s : ShotRecords()) angles.push_back(s.angle);
  EXPECT_EQ(angles, (std::vector<int32_t>{24, 12, 0, 708}));
  EXPECT_EQ(ActorRecords()[0].timer, 59);
}

TEST_F(EnemyFireTest, CrosserWithTimerOneFiresStraightUpAndReloadsToSixty) {
  AddActor({300, 100, 0.0f, 90, 5, 6, 1});
  UpdateEnemies(game);
  ASSERT_EQ(game.Shots.size(), 1u);
  EXPECT_EQ(ShotRecords()[0].angle, 0);
  EXPECT_EQ(ActorRecords()[0].timer, 60);
}

// The spiral bullet leaves from trunc(x + 16), trunc(y + 15) of the moved crosser.
TEST_F(EnemyFireTest, SpiralBulletStartsFromTheMovedCrosser) {
  AddActor({300, 100.25f, 7.0f, 90, 5, 6, 50});
  AddActor({kJustBelow128, 200.0f, 0.0f, 270, 5, 6, 50});
  UpdateEnemies(game);
  const std::vector<S> shots = ShotRecords();
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].x, 309.0f);  // 300 - 7 + 16
  EXPECT_EQ(shots[0].y, 115.0f);
  EXPECT_EQ(shots[0].speed, 2.2f);
  EXPECT_EQ(shots[0].kind, 2);
  EXPECT_EQ(shots[0].angle, 588);
  EXPECT_EQ(shots[1].x, 144.0f);
  EXPECT_EQ(shots[1].y, 215.0f);
}

// Only kinds 3 and 5 fire; a mine, pickup or particle passing 8, 4 or 1 does nothing.
TEST_F(EnemyFireTest, OtherKindsNeverFire) {
  for (int32_t kind : {4, 6, 8}) {
    for (int32_t timer : {9, 5, 2, 1}) AddActor({300, 100, 0.0f, 180, kind, 30, timer});
  }
  UpdateEnemies(game);
  EXPECT_TRUE(game.Shots.empty());
}

}  // namespace
}  // namespace sixshot::testkit
