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

constexpr int kNotDrawn = -100;

class ParticleTest : public GameTest {
 protected:
  ParticleTest() { StartPlaying(); }

  // The frame this update drew the only actor with, or kNotDrawn.
  int DrawnFrame() const {
    const std::vector<Call> draws = DrawsOf(game.Sprites);
    return draws.empty() ? kNotDrawn : draws.back().ints[1];
  }
};

struct LifeCase {
  int32_t life_before;
  int frame;  // kNotDrawn when not drawn
  bool stays;
};
void PrintTo(const LifeCase& c, std::ostream* out) {
  *out << "Life" << NumberName(c.life_before);
}

class ParticleLifeTest : public ParticleTest, public ::testing::WithParamInterface<LifeCase> {};

// The life drops by one before the draw; the frame is life / 4 + 8 with the
// division cut toward zero, so -1 to -3 still show frame 8. A frame that would
// leave the sheet is not drawn, but the particle lives on.
TEST_P(ParticleLifeTest, CountsDownThenDrawsFrameEightPlusLifeOverFour) {
  const LifeCase& c = GetParam();
  AddActor({300, 200, 1.5f, 180, 8, c.life_before, 0});
  UpdateEnemies(game);
  EXPECT_EQ(DrawnFrame(), c.frame);
  const std::vector<Z> left = ActorRecords();
  ASSERT_EQ(left.size(), c.stays ? 1u : 0u);
  if (c.stays) {
    EXPECT_EQ(left[0].life, c.life_before - 1);
    EXPECT_EQ(left[0].timer, -1);
    EXPECT_EQ(left[0].y, 201.5f);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lives, ParticleLifeTest,
    ::testing::Values(LifeCase{44, 18, true}, LifeCase{29, 15, true}, LifeCase{4, 8, true},
                      LifeCase{1, 8, true}, LifeCase{0, 8, true}, LifeCase{-2, 8, true},
                      LifeCase{-3, 7, true}, LifeCase{-34, 0, true}, LifeCase{-35, kNotDrawn, true},
                      LifeCase{-200, kNotDrawn, true},
                      LifeCase{1000, kNotDrawn, true},  // becomes 999: neither drawn nor removed
                      LifeCase{1001, kNotDrawn, false}, LifeCase{5000, kNotDrawn, false}),
    ::testing::PrintToStringParamName());

// With no shot at all the collision pass never marks the particle: it keeps
// counting down, shows frames 7 to 0 once its own frames are spent, then is no
// longer drawn yet stays. The first shot to exist gets it marked and removed.
TEST_F(ParticleTest, KeepsCountingDownWhileNoShotExists) {
  AddActor({300, 100, 1.5f, 180, 8, 3, 0});
  std::vector<int> frames;
  for (int i = 0; i < 60; ++i) {
    platform.ClearCalls();
    CheckCollisions(game);
    UpdateEnemies(game);
    frames.push_back(DrawnFrame());
  }
  std::vector<int> want;
  for (int life = 2; life > -62; --life) {
    const int frame = life / 4 + 8;
    want.push_back(frame >= 0 ? frame : kNotDrawn);
  }
  want.resize(60);
  EXPECT_EQ(frames, want);
  EXPECT_EQ(want[37], 0);  // life -35, the last frame shown
  EXPECT_EQ(want[38], kNotDrawn);

  ASSERT_EQ(game.Enemies.size(), 1u);
  EXPECT_EQ(ActorRecords()[0].life, -57);

  AddShot({450, 400, 20.0f, 0, 1});
  platform.ClearCalls();
  CheckCollisions(game);
  EXPECT_EQ(ActorRecords()[0].life, 5000);
  UpdateEnemies(game);
  EXPECT_EQ(DrawnFrame(), kNotDrawn);
  EXPECT_TRUE(game.Enemies.empty());
}

struct FieldCase {
  std::string name;
  Z actor;
  float want_x, want_y;
  bool stays;
};
class ActorFieldTest : public ParticleTest, public ::testing::WithParamInterface<FieldCase> {};

// Same field as for shots, ends included; an actor past it is drawn once at its
// new position, then removed.
TEST_P(ActorFieldTest, EndingOnALimitStaysAndBeyondIsRemovedAfterItsDraw) {
  const FieldCase& c = GetParam();
  AddActor(c.actor);
  UpdateEnemies(game);
  const std::vector<Call> draws = DrawsOf(game.Sprites);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].reals, (std::vector<float>{c.want_x, c.want_y}));
  EXPECT_EQ(game.Enemies.size(), c.stays ? 1u : 0u);
}

// The field's table with a pickup, then the other kinds at a limit.
std::vector<FieldCase> ActorFieldCases() {
  std::vector<FieldCase> cases;
  for (const FieldMove& m : kFieldLimits) {
    cases.push_back({"Pickup" + m.name,
                     {m.x, m.y, m.speed, m.angle, kind::kPickup, 1, 1},
                     m.want_x,
                     m.want_y,
                     m.stays});
  }
  const FieldCase others[] = {
      {"MineOnTheTopLimit", {300, -30, 2.0f, 0, 4, 2, 40}, 300, -32, true},
      {"MinePastTheTopLimit", {300, -31, 2.0f, 0, 4, 2, 40}, 300, -33, false},
      {"CrosserLeavingLeft", {112, 50, 7.0f, 90, 5, 6, 40}, 105, 50, false},
      {"ParticlePastTheBottom", {300, 479, 1.5f, 180, 8, 30, 0}, 300, 480.5f, false},
  };
  cases.insert(cases.end(), std::begin(others), std::end(others));
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Limits, ActorFieldTest, ::testing::ValuesIn(ActorFieldCases()),
                         [](const ::testing::TestParamInfo<FieldCase>& info) {
                           return info.param.name;
                         });

// A pickup's life stays 1 and its timer runs on without effect: only leaving
// the field or being collected ends it.
TEST_F(ParticleTest, PickupIsNeverRemovedThroughItsLife) {
  AddActor({300, 100, 0.0f, 180, 6, 1, 1});
  AddShot({450, 400, 2.0f, 180, 2});
  for (int i = 0; i < 100; ++i) {
    CheckCollisions(game);
    UpdateEnemies(game);
  }
  const std::vector<Z> left = ActorRecords();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].life, 1);
  EXPECT_EQ(left[0].timer, -99);
}

}  // namespace
}  // namespace sixshot::testkit
