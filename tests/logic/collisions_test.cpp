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

struct OverlapCase {
  std::string name;
  int32_t a[4];
  int32_t b[4];
  int32_t want;
};
class OverlapTest : public ::testing::TestWithParam<OverlapCase> {};

// Rectangles cover left..left+width, so a shared edge or corner overlaps.
TEST_P(OverlapTest, ClosedRectanglesMeetingAtAnEdgeOverlap) {
  const OverlapCase& c = GetParam();
  const auto& [l1, t1, w1, h1] = c.a;
  const auto& [l2, t2, w2, h2] = c.b;
  EXPECT_EQ(Overlap(l1, t1, w1, h1, l2, t2, w2, h2), c.want);
  EXPECT_EQ(Overlap(l2, t2, w2, h2, l1, t1, w1, h1), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapTest,
    ::testing::Values(OverlapCase{"SharedVerticalEdge", {0, 0, 6, 6}, {6, 0, 6, 6}, 1},
                      OverlapCase{"OnePixelApart", {0, 0, 6, 6}, {7, 0, 6, 6}, 0},
                      OverlapCase{"SharedHorizontalEdge", {0, 0, 6, 6}, {0, 6, 6, 6}, 1},
                      OverlapCase{"OnePixelBelow", {0, 0, 6, 6}, {0, 7, 6, 6}, 0},
                      OverlapCase{"SharedCorner", {0, 0, 6, 6}, {6, 6, 6, 6}, 1},
                      OverlapCase{"DiagonallyApart", {0, 0, 6, 6}, {7, 7, 6, 6}, 0},
                      OverlapCase{"Inside", {0, 0, 32, 32}, {10, 10, 6, 8}, 1},
                      OverlapCase{"NegativeCoordinates", {-10, -40, 6, 8}, {-4, -32, 32, 32}, 1},
                      OverlapCase{"AlignedButFarBelow", {100, 0, 32, 32}, {100, 200, 6, 6}, 0}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return info.param.name; });

// The ship at its start: core box (316, 420, 6, 6), full box (304, 400, 32, 48).
class CollisionTest : public GameTest {
 protected:
  CollisionTest() { StartPlaying(); }

  static constexpr S kBulletOnCore{318, 422, 2.0f, 180, 2};
  static constexpr S kShotFarAway{450, 250, 20.0f, 0, 1};
  static constexpr Z kEnemyOnCore{300, 400, 1.7f, 180, 3, 9, 50};
  static constexpr Z kPickupOnShip{310, 410, 2.0f, 180, 6, 1, 1};
  static Z FarPickup(float x) { return {x, 50, 2.0f, 180, 6, 1, 1}; }
};

// While shielded the bullet is used up without a draw.
TEST_F(CollisionTest, BulletOnTheShieldedCoreIsRemovedAndCostsNothing) {
  for (int32_t shield : {1, 90}) {
    game.Shots.Clear();
    game.Enemies.Clear();
    game.ShieldTimer = shield;
    AddShot(kBulletOnCore);
    AddActor(FarPickup(150));
    const int32_t state = game.Rng.RandomState;
    CheckCollisions(game);
    EXPECT_TRUE(game.Shots.empty());
    EXPECT_EQ(game.Lives, 3);
    EXPECT_EQ(game.ShieldTimer, shield);
    EXPECT_EQ(game.Rng.RandomState, state);
  }
}

TEST_F(CollisionTest, BulletOnTheShipWithNoEnemyEntryPassesHarmlessly) {
  game.ShieldTimer = 0;
  AddShot(kBulletOnCore);
  CheckCollisions(game);
  EXPECT_EQ(game.Shots.size(), 1u);
  EXPECT_EQ(game.Lives, 3);
  EXPECT_EQ(game.Rng.RandomState, Random::kStartState);
}

// One chance in three per entry of Enemies, until one costs a life; then the
// shield is up for the rest of the pass.
struct ChanceCase {
  std::string name;
  std::vector<int32_t> draws;  // RandomInt(3, 1) results wanted, in order
};
class BulletChanceTest : public CollisionTest, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(BulletChanceTest, BulletOnTheUnshieldedCoreGetsOneChancePerEntry) {
  const std::vector<int32_t>& draws = GetParam().draws;
  game.Rng.RandomState = FindState([&](Random r) {
    for (int32_t d : draws) {
      if (r.RandomInt(3, 1) != d) return false;
    }
    return true;
  });
  const bool loses = draws.back() == 1;
  Random expected = game.Rng;
  for (size_t i = 0; i < draws.size(); ++i) expected.RandomInt(3, 1);
  for (int i = 0; loses && i < 8 * 4; ++i) expected.RandomInt(1, 2);  // the explosion

  game.ShieldTimer = 0;
  AddShot(kBulletOnCore);
  for (float x : {150.0f, 200.0f, 250.0f}) AddActor(FarPickup(x));
  CheckCollisions(game);

  EXPECT_TRUE(game.Shots.empty());
  EXPECT_EQ(game.Lives, loses ? 2 : 3);
  EXPECT_EQ(game.ShieldTimer, loses ? 180 : 0);
  EXPECT_EQ(game.Rng.RandomState, expected.RandomState);
  EXPECT_EQ(game.Enemies.size(), loses ? 11u : 3u);
  EXPECT_EQ(PlaysOf(game.ExplodeSound), loses ? 8 : 0);
  if (loses) {
    // The explosion is centred on the ship's corner.
    const std::vector<Z> actors = ActorRecords();
    for (size_t i = 3; i < actors.size(); ++i) {
      EXPECT_EQ(actors[i].kind, 8);
      EXPECT_GE(actors[i].x, 304 - 24);
      EXPECT_LE(actors[i].x, 304 + 25);
      EXPECT_GE(actors[i].y, 400 - 24);
      EXPECT_LE(actors[i].y, 400 + 25);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Draws, BulletChanceTest,
                         ::testing::Values(ChanceCase{"LostOnTheFirstEntry", {1}},
                                           ChanceCase{"LostOnTheSecondEntry", {2, 1}},
                                           ChanceCase{"LostOnTheLastEntry", {3, 2, 1}},
                                           ChanceCase{"NotLostInThreeChances", {2, 3, 3}}),
                         [](const ::testing::TestParamInfo<ChanceCase>& info) {
                           return info.param.name;
                         });

// A bullet used up on the core does not end its pair: the ramming, pickup and
// destroyed-marking steps still run for that entry, with that bullet as the only shot.
TEST_F(CollisionTest, UsedUpBulletStillLetsEveryPairRunItsOtherSteps) {
  game.ShieldTimer = 50;
  AddShot(kBulletOnCore);
  AddActor(kEnemyOnCore);
  AddActor(kPickupOnShip);
  AddActor({200, 100, 1.5f, 90, 8, 0, 0});
  CheckCollisions(game);
  EXPECT_TRUE(game.Shots.empty());
  const std::vector<Z> actors = ActorRecords();
  ASSERT_EQ(actors.size(), 2u + 8u);
  EXPECT_EQ(actors[0].life, 5000);
  EXPECT_EQ(actors[1].life, 5000);
  EXPECT_EQ(game.Score, 1000);
  EXPECT_EQ(game.Lives, 3);
}

TEST_F(CollisionTest, AtMostOneLifeIsLostInAPass) {
  game.Rng.RandomState = FindState([](Random r) { return r.RandomInt(3, 1) == 1; });
  game.ShieldTimer = 0;
  AddShot(kBulletOnCore);
  AddShot(kBulletOnCore);
  AddActor(kEnemyOnCore);
  CheckCollisions(game);
  EXPECT_EQ(game.Lives, 2);
  EXPECT_EQ(game.ShieldTimer, 180);
}

// The core box is summed in double precision: just below 256, adding 12 in 32
// bits would round up to 268 and reach a bullet at 274.
TEST_F(CollisionTest, CoreBoxIsSummedInDoublePrecision) {
  game.PlayerX = std::nextafter(256.0f, 0.0f);
  game.ShieldTimer = 50;
  AddShot({274, 422, 2.0f, 180, 2});
  AddShot({273, 422, 2.0f, 180, 2});
  AddActor(FarPickup(150));
  CheckCollisions(game);
  const std::vector<S> left = ShotRecords();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].x, 274.0f);
}

// Without a single shot the inner walk never runs: nothing rams, nothing is
// collected, nothing is marked destroyed. One shot anywhere changes that.
class NeedsAShotTest : public CollisionTest, public ::testing::WithParamInterface<bool> {};

TEST_P(NeedsAShotTest, PairStepsRunOnlyWithAShot) {
  const bool with_shot = GetParam();
  game.ShieldTimer = 0;
  if (with_shot) AddShot(kShotFarAway);
  AddActor(kEnemyOnCore);
  AddActor(kPickupOnShip);
  AddActor({200, 100, 1.5f, 90, 8, 0, 0});
  AddActor({200, 150, 1.7f, 180, 3, 0, 20});
  CheckCollisions(game);
  const std::vector<Z> actors = ActorRecords();
  if (!with_shot) {
    ASSERT_EQ(actors.size(), 4u);
    EXPECT_EQ(actors[0].life, 9);
    EXPECT_EQ(actors[1].kind, 6);
    EXPECT_EQ(actors[2].life, 0);
    EXPECT_EQ(actors[3].life, 0);
    EXPECT_EQ(game.Lives, 3);
    EXPECT_EQ(game.Score, 0);
    EXPECT_TRUE(platform.calls().empty());
  } else {
    ASSERT_EQ(actors.size(), 3u + 8u);  // pickup collected, ram explosion added
    EXPECT_EQ(actors[0].life, 5000);
    EXPECT_EQ(actors[1].life, 5000);
    EXPECT_EQ(actors[2].life, 5000);
    EXPECT_EQ(game.Lives, 2);
    EXPECT_EQ(game.Score, 1000);
  }
}

INSTANTIATE_TEST_SUITE_P(Shots, NeedsAShotTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "OneShot" : "NoShot");
                         });

TEST_F(CollisionTest, OnePlayerShotTakesALifeFromEachEnemyItTouches) {
  AddShot({315, 115, 20.0f, 0, 1});
  AddActor({300, 100, 1.7f, 180, 3, 9, 50});
  AddActor({310, 110, 1.0f, 180, 4, 2, 40});
  AddActor({400, 100, 1.0f, 180, 4, 2, 40});  // not touched
  CheckCollisions(game);
  EXPECT_TRUE(game.Shots.empty());
  const std::vector<Z> actors = ActorRecords();
  EXPECT_EQ(actors[0].life, 8);
  EXPECT_EQ(actors[1].life, 1);
  EXPECT_EQ(actors[2].life, 2);
}

struct HitCase {
  std::string name;
  int32_t life_before;
  int shots;
  int32_t life_after;
  size_t shots_left;
};
class PlayerShotHitTest : public CollisionTest, public ::testing::WithParamInterface<HitCase> {};

// Only an enemy with life below 999 is hit; the last hit point lost marks it
// destroyed (5000) in the same pair.
TEST_P(PlayerShotHitTest, TakesOneLifePerShotFromALiveEnemy) {
  const HitCase& c = GetParam();
  for (int i = 0; i < c.shots; ++i) AddShot({315, 115, 20.0f, 0, 1});
  AddActor({300, 100, 1.7f, 180, 5, c.life_before, 50});
  CheckCollisions(game);
  EXPECT_EQ(ActorRecords()[0].life, c.life_after);
  EXPECT_EQ(game.Shots.size(), c.shots_left);
}

INSTANTIATE_TEST_SUITE_P(
    Lives, PlayerShotHitTest,
    ::testing::Values(HitCase{"OneOfNine", 9, 1, 8, 0}, HitCase{"LastLife", 1, 1, 5000, 0},
                      HitCase{"TwoShotsOnTwoLives", 2, 2, 5000, 0},
                      HitCase{"ThreeShotsOnTwoLives", 2, 3, 5000, 1},
                      HitCase{"JustAlive", 998, 1, 997, 0}, HitCase{"NineNineNine", 999, 1, 999, 1},
                      HitCase{"AlreadyDestroyed", 5000, 1, 5000, 1}),
    [](const ::testing::TestParamInfo<HitCase>& info) { return info.param.name; });

// A player shot never hits a pickup or a particle; an enemy bullet never an enemy.
TEST_F(CollisionTest, ShotsOnlyHitWhatTheyAreMeantFor) {
  AddShot({315, 115, 20.0f, 0, 1});
  AddShot({215, 115, 2.0f, 180, 2});
  AddActor({300, 100, 2.0f, 180, 6, 1, 1});
  AddActor({305, 105, 1.5f, 90, 8, 30, 0});
  AddActor({200, 100, 1.7f, 180, 3, 9, 50});
  CheckCollisions(game);
  EXPECT_EQ(game.Shots.size(), 2u);
  const std::vector<Z> actors = ActorRecords();
  EXPECT_EQ(actors[0].life, 1);
  EXPECT_EQ(actors[1].life, 30);
  EXPECT_EQ(actors[2].life, 9);
}

// Rammed while shielded: no life, the shield timer untouched, and the enemy
// explodes and is destroyed all the same. Three shots change nothing more.
TEST_F(CollisionTest, RammingExplodesTheEnemyShieldedOrNot) {
  for (int32_t shield : {0, 60}) {
    game.Shots.Clear();
    game.Enemies.Clear();
    game.Lives = 3;
    game.ShieldTimer = shield;
    for (int i = 0; i < 3; ++i) AddShot(kShotFarAway);
    AddActor(kEnemyOnCore);
    platform.ClearCalls();
    CheckCollisions(game);
    EXPECT_EQ(game.Lives, shield > 0 ? 3 : 2);
    EXPECT_EQ(game.ShieldTimer, shield > 0 ? shield : 180);
    const std::vector<Z> actors = ActorRecords();
    ASSERT_EQ(actors.size(), 9u);
    EXPECT_EQ(actors[0].life, 5000);
    EXPECT_EQ(PlaysOf(game.ExplodeSound), 8);
    for (size_t i = 1; i < actors.size(); ++i) {
      EXPECT_GE(actors[i].x, 300 - 24);  // around the enemy's corner
      EXPECT_LE(actors[i].x, 300 + 25);
    }
    EXPECT_EQ(game.Shots.size(), 3u);
  }
}

TEST_F(CollisionTest, PickupUnderTheShipIsCollectedOnceWithThreeShots) {
  for (int i = 0; i < 3; ++i) AddShot(kShotFarAway);
  AddActor(FarPickup(150));
  AddActor(kPickupOnShip);
  AddActor(FarPickup(250));
  CheckCollisions(game);
  EXPECT_EQ(game.Score, 1000);
  EXPECT_EQ(PlaysOf(game.CollectSound), 1);
  EXPECT_EQ(platform.Count("StartSound"), 1);
  const std::vector<Z> actors = ActorRecords();
  ASSERT_EQ(actors.size(), 2u);
  EXPECT_EQ(actors[0].x, 150.0f);
  EXPECT_EQ(actors[1].x, 250.0f);
}

// The pickup box (24 x 24) against the full ship box (32 x 48), edges included.
TEST_F(CollisionTest, PickupTouchingTheShipsBoxEdgeIsCollected) {
  AddShot(kShotFarAway);
  AddActor({304 - 24, 400 + 48, 2.0f, 180, 6, 1, 1});  // shares the bottom-left corner
  AddActor({304 + 33, 400, 2.0f, 180, 6, 1, 1});       // one pixel right of the box
  CheckCollisions(game);
  EXPECT_EQ(game.Score, 1000);
  ASSERT_EQ(game.Enemies.size(), 1u);
  EXPECT_EQ(ActorRecords()[0].x, 337.0f);
}

}  // namespace
}  // namespace sixshot::testkit
