#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "actors/actor_updates.h"
#include "tests/logic/field_limits.h"
#include "tests/logic/game_fixture.h"
#include "tests/support/case_names.h"

namespace sixshot::testkit {
namespace {

using testkit::PrintTo;

class ShotsTest : public GameTest {};

TEST_F(ShotsTest, PlayerShotAtTheTopLimitStaysThenLeavesAfterItsLastDraw) {
  AddShot({300, -12, 20.0f, 0, 1});
  UpdateShots(game);
  ASSERT_EQ(game.Shots.size(), 1u);  // -32 is not below -32
  EXPECT_EQ(ShotRecords()[0].y, -32.0f);
  UpdateShots(game);
  EXPECT_TRUE(game.Shots.empty());
  const std::vector<Call> draws = DrawsOf(game.Sprites);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].reals, (std::vector<float>{300.0f, -32.0f}));
  EXPECT_EQ(draws[1].reals, (std::vector<float>{300.0f, -52.0f}));
}

// Each shot is moved first and then drawn with the frame of its kind, at the
// position it now holds; never at the point where it was created.
TEST_F(ShotsTest, EveryShotIsMovedThenDrawnWithItsKindsFrame) {
  AddShot({301, 400, 20.0f, 0, 1});
  AddShot({250, 100, 2.0f, 180, 2});
  AddShot({250, 100, 2.2f, 90, 2});
  UpdateShots(game);
  EXPECT_EQ(platform.Count("DrawImageFrame"), 3);
  const std::vector<Call> draws = DrawsOf(game.Sprites);
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[0].reals, (std::vector<float>{301.0f, 380.0f}));
  EXPECT_EQ(draws[0].ints[1], 1);
  EXPECT_EQ(draws[1].reals, (std::vector<float>{250.0f, 102.0f}));
  EXPECT_EQ(draws[1].ints[1], 2);
  EXPECT_EQ(draws[2].reals, (std::vector<float>{247.8f, 100.0f}));
  EXPECT_EQ(draws[2].ints[1], 2);
  // Nothing else: no colour, scale or sound.
  EXPECT_EQ(platform.calls().size(), 3u);
}

TEST_F(ShotsTest, EmptyListDrawsNothing) {
  UpdateShots(game);
  EXPECT_TRUE(platform.calls().empty());
}

struct BoundCase {
  std::string name;
  S shot;
  float want_x, want_y;
  bool stays;
};
class ShotFieldTest : public ShotsTest, public ::testing::WithParamInterface<BoundCase> {};

// The field runs from 108 to 500 across and -32 to 480 down, ends included.
TEST_P(ShotFieldTest, EndingOnALimitStaysAndBeyondIsRemovedAfterItsDraw) {
  const BoundCase& c = GetParam();
  AddShot(c.shot);
  UpdateShots(game);
  const std::vector<Call> draws = DrawsOf(game.Sprites);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].reals, (std::vector<float>{c.want_x, c.want_y}));
  EXPECT_EQ(game.Shots.size(), c.stays ? 1u : 0u);
}

// The field's table with an enemy bullet, and the player's fast shots at the top.
std::vector<BoundCase> ShotBoundCases() {
  std::vector<BoundCase> cases;
  for (const FieldMove& m : kFieldLimits) {
    cases.push_back(
        {m.name, {m.x, m.y, m.speed, m.angle, kind::kEnemyBullet}, m.want_x, m.want_y, m.stays});
  }
  const BoundCase fast[] = {
      {"PlayerShotOnTheTopLimit", {300, -12, 20.0f, 0, 1}, 300, -32, true},
      {"PlayerShotPastTheTopLimit", {300, -13, 20.0f, 0, 1}, 300, -33, false},
      {"JustPastTheTopLimit", {300, -31.5f, 0.5f, 0, 1}, 300, -32, true},
      {"ABitPastTheTopLimit", {300, -31.5f, 0.75f, 0, 1}, 300, -32.25f, false},
  };
  cases.insert(cases.end(), std::begin(fast), std::end(fast));
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Limits, ShotFieldTest, ::testing::ValuesIn(ShotBoundCases()),
                         [](const ::testing::TestParamInfo<BoundCase>& info) {
                           return info.param.name;
                         });

// A volley leaving the top together is dropped; the bullets among it keep their order.
TEST_F(ShotsTest, RemovingSeveralShotsKeepsTheOthersInOrder) {
  for (int i = 0; i < 6; ++i) {
    AddShot({301.0f + 32 * (i % 2), -20.0f, 20.0f, 0, 1});
    AddShot({200.0f + i, 200.0f, 2.0f, 180, 2});
  }
  UpdateShots(game);
  const std::vector<S> left = ShotRecords();
  ASSERT_EQ(left.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(left[i].x, 200.0f + i);
    EXPECT_EQ(left[i].kind, 2);
  }
  EXPECT_EQ(platform.Count("DrawImageFrame"), 12);
}

}  // namespace
}  // namespace sixshot::testkit
