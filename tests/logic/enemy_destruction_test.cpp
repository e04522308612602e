#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/actor_updates.h"
#include "tests/logic/game_fixture.h"

namespace sixshot::testkit {
namespace {

// The 32-bit speed of a pickup drawn with `tenths` (1 to 10): 1.5 + tenths x 0.1.
float PickupSpeed(int32_t tenths) {
  static const float kSpeeds[] = {1.6f, 1.7f, 1.8f, 1.9f, 2.0f, 2.1f, 2.2f, 2.3f, 2.4f, 2.5f};
  return kSpeeds[tenths - 1];
}

// What a destruction at (x, y) should create, drawn in the order the game
// draws: count; per pickup speed, y offset, x offset; then per particle life,
// heading, y offset, x offset.
struct Expected {
  std::vector<Z> pickups;
  std::vector<Z> particles;
  int32_t state_after = 0;
};

Expected ExpectedDestruction(Random rng, float x, float y) {
  Expected e;
  const int32_t n = rng.RandomInt(3, 1);
  for (int32_t i = 0; i < n; ++i) {
    const float speed = PickupSpeed(rng.RandomInt(10, 1));
    const int32_t py = static_cast<int32_t>(y + static_cast<float>(rng.RandomInt(20, 1)));
    const int32_t px = static_cast<int32_t>(x + static_cast<float>(rng.RandomInt(20, 1)));
    e.pickups.push_back({float(px), float(py), speed, 180, 6, 1, 1});
  }
  for (int i = 0; i < 8; ++i) {
    const int32_t life = rng.RandomInt(28, 44);
    const int32_t angle = rng.RandomInt(359, 1);
    const int32_t py = static_cast<int32_t>(y) - 25 + rng.RandomInt(50, 1);
    const int32_t px = static_cast<int32_t>(x) - 25 + rng.RandomInt(50, 1);
    e.particles.push_back({float(px), float(py), 1.5f, angle, 8, life, 0});
  }
  e.state_after = rng.RandomState;
  return e;
}

void ExpectSameActor(const Z& got, const Z& want, const std::string& what) {
  EXPECT_EQ(got.x, want.x) << what;
  EXPECT_EQ(got.y, want.y) << what;
  EXPECT_EQ(got.speed, want.speed) << what;
  EXPECT_EQ(got.angle, want.angle) << what;
  EXPECT_EQ(got.kind, want.kind) << what;
  EXPECT_EQ(got.life, want.life) << what;
  EXPECT_EQ(got.timer, want.timer) << what;
}

class DestructionTest : public GameTest {
 protected:
  DestructionTest() {
    StartPlaying();
    game.Score = 7;
  }
};

// A destroyed mine, alone in the list: pickups, 400 points, eight particles
// each with its sound, then the 72-bullet ring; it is drawn once more and
// removed, and what it left is neither moved nor drawn in this walk.
TEST_F(DestructionTest, MineLeavesPickupsScoreParticlesAndTheRingInThatOrder) {
  AddActor({300.5f, 100.5f, 0.0f, 180, 4, 5000, 40});
  const Expected want = ExpectedDestruction(game.Rng, 300.5f, 100.5f);
  const size_t n = want.pickups.size();

  struct AtSound {
    int32_t score;
    size_t actors, shots;
  };
  std::vector<AtSound> at_sounds;
  platform.on_call = [&](const Call& c) {
    if (c.op == "StartSound") {
      at_sounds.push_back({game.Score, game.Enemies.size(), game.Shots.size()});
    }
  };
  UpdateEnemies(game);

  EXPECT_EQ(game.Score, 407);
  EXPECT_EQ(game.Rng.RandomState, want.state_after);
  ASSERT_EQ(at_sounds.size(), 8u);
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(at_sounds[i].score, 407) << "sound " << i;
    EXPECT_EQ(at_sounds[i].actors, 1 + n + i + 1) << "sound " << i;
    EXPECT_EQ(at_sounds[i].shots, 0u) << "sound " << i;
  }
  EXPECT_EQ(PlaysOf(game.ExplodeSound), 8);

  const std::vector<Z> actors = ActorRecords();
  ASSERT_EQ(actors.size(), n + 8);
  for (size_t i = 0; i < n; ++i) ExpectSameActor(actors[i], want.pickups[i], "pickup");
  for (size_t i = 0; i < 8; ++i) ExpectSameActor(actors[n + i], want.particles[i], "particle");

  const std::vector<S> ring = ShotRecords();
  ASSERT_EQ(ring.size(), 72u);
  for (int32_t i = 0; i < 72; ++i) {
    EXPECT_EQ(ring[i].x, 316.0f);
    EXPECT_EQ(ring[i].y, 115.0f);
    EXPECT_EQ(ring[i].angle, 5 * i) << "bullet " << i;
    EXPECT_EQ(ring[i].speed, i % 2 == 0 ? 2.2f : 2.8f) << "bullet " << i;
    EXPECT_EQ(ring[i].kind, 2);
  }

  const std::vector<Call> draws = DrawsOf(game.Sprites);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].reals, (std::vector<float>{300.5f, 100.5f}));
  EXPECT_EQ(draws[0].ints[1], 4);
}

// A pickup's place is the enemy's 32-bit coordinate plus the draw, rounded to
// 32 bits before it is cut to whole pixels: just below a whole pixel, the sum
// rounds up to it, where a 64-bit sum would be cut one pixel short.
TEST_F(DestructionTest, PickupPlaceIsA32BitSumCutToWholePixels) {
  const float just_below_one = 0.99999994f;  // 1 - 2^-24
  AddActor({just_below_one, just_below_one, 0.0f, 180, 4, 5000, 40});
  Random rng = game.Rng;
  const int32_t n = rng.RandomInt(3, 1);
  rng.RandomInt(10, 1);
  const int32_t dy = rng.RandomInt(20, 1);
  const int32_t dx = rng.RandomInt(20, 1);
  UpdateEnemies(game);
  const std::vector<Z> actors = ActorRecords();
  ASSERT_GE(actors.size(), size_t(n));
  EXPECT_EQ(actors[0].kind, 6);
  EXPECT_EQ(actors[0].y, float(dy + 1));
  EXPECT_EQ(actors[0].x, float(dx + 1));
}

struct KindCase {
  int32_t kind;
  int32_t timer;
  int32_t points;
  size_t shots;  // bullets fired or burst in this pass
};
void PrintTo(const KindCase& c, std::ostream* out) {
  *out << "Kind" << c.kind << "Timer" << c.timer;
}

class DestroyedKindTest : public DestructionTest, public ::testing::WithParamInterface<KindCase> {};

// Firing comes before destruction: a destroyed gunship or crosser still fires.
TEST_P(DestroyedKindTest, ScoresAHundredPerKindAndMayStillFire) {
  const KindCase& c = GetParam();
  AddActor({300, 100, 0.0f, 180, c.kind, 5000, c.timer});
  UpdateEnemies(game);
  EXPECT_EQ(game.Score, 7 + c.points);
  EXPECT_EQ(game.Shots.size(), c.shots);
  EXPECT_EQ(PlaysOf(game.ExplodeSound), 8);
  EXPECT_EQ(DrawsOf(game.Sprites).size(), 1u);
  // The enemy is gone; what it left stays.
  for (const Z& z : ActorRecords()) EXPECT_TRUE(z.kind == 6 || z.kind == 8);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DestroyedKindTest,
                         ::testing::Values(KindCase{3, 9, 300, 1}, KindCase{3, 20, 300, 0},
                                           KindCase{4, 20, 400, 72}, KindCase{5, 20, 500, 1}),
                         ::testing::PrintToStringParamName());

// Only life above 999 destroys: 999 itself is neither alive nor destroyed.
TEST_F(DestructionTest, LifeOf999IsNotDestroyed) {
  AddActor({300, 100, 0.0f, 180, 4, 999, 40});
  AddActor({300, 100, 0.0f, 180, 4, 1000, 40});
  UpdateEnemies(game);
  EXPECT_EQ(game.Score, 7 + 400);
  const std::vector<Z> actors = ActorRecords();
  ASSERT_FALSE(actors.empty());
  EXPECT_EQ(actors[0].life, 999);
  EXPECT_EQ(actors[0].kind, 4);
}

// A destroyed enemy that was the last entry when taken leaves its pickups and
// particles untouched until the next walk; one followed by another entry has
// them moved, counted down and drawn in the same walk.
class LastEntryTest : public DestructionTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LastEntryTest, LeftoversWaitOnlyWhenTheDestroyedEnemyWasLast) {
  const bool destroyed_is_last = GetParam();
  const Z bystander{400, 300, 0.0f, 180, 6, 1, 1000};
  if (destroyed_is_last) AddActor(bystander);
  AddActor({200, 100, 1.0f, 180, 4, 5000, 40});
  if (!destroyed_is_last) AddActor(bystander);
  UpdateEnemies(game);

  int fresh = 0;
  int visited = 0;
  for (const Z& z : ActorRecords()) {
    if (z.kind == 6 && z.timer >= 999) continue;  // the bystander
    const int32_t created_timer = z.kind == 6 ? 1 : 0;
    (z.timer == created_timer ? fresh : visited) += 1;
  }
  // A pickup and a particle are drawn once each when visited; the enemy once, the bystander once.
  const size_t leftovers = static_cast<size_t>(fresh + visited);
  EXPECT_GE(leftovers, 9u);
  if (destroyed_is_last) {
    EXPECT_EQ(visited, 0);
    EXPECT_EQ(DrawsOf(game.Sprites).size(), 2u);
  } else {
    EXPECT_EQ(fresh, 0);
    EXPECT_EQ(DrawsOf(game.Sprites).size(), 2u + leftovers);
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, LastEntryTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "Last" : "NotLast");
                         });

TEST_F(DestructionTest, ExplodePlacesEightParticlesEachFollowedByItsSound) {
  std::vector<size_t> actors_at_sound;
  platform.on_call = [&](const Call& c) {
    if (c.op == "StartSound") actors_at_sound.push_back(game.Enemies.size());
  };
  std::vector<Z> want;
  Random draws = game.Rng;
  for (int i = 0; i < 8; ++i) {
    // Life, heading, then the y offset before the x offset.
    const int32_t life = draws.RandomInt(28, 44);
    const int32_t angle = draws.RandomInt(359, 1);
    const int32_t py = -7 - 25 + draws.RandomInt(50, 1);
    const int32_t px = 130 - 25 + draws.RandomInt(50, 1);
    want.push_back({float(px), float(py), 1.5f, angle, 8, life, 0});
  }
  Explode(game, 130, -7);
  const std::vector<Z> got = ActorRecords();
  ASSERT_EQ(got.size(), 8u);
  for (size_t i = 0; i < 8; ++i) ExpectSameActor(got[i], want[i], "particle " + std::to_string(i));
  EXPECT_EQ(actors_at_sound, (std::vector<size_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  for (const Call& c : platform.CallsOf("StartSound")) {
    EXPECT_EQ(c.ints[0], game.ExplodeSound.handle);
    EXPECT_EQ(c.ints[1], 0);  // no channel
  }
  EXPECT_EQ(game.Rng.RandomState, draws.RandomState);
  EXPECT_TRUE(platform.CallsOf("DrawImageFrame").empty());
}

}  // namespace
}  // namespace sixshot::testkit
