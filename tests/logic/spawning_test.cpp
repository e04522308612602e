/*
 * Checks SpawnEnemies. On each frame one draw decides whether an enemy enters, with a chance that
 * rises as Ticks climbs; an entry then draws one of four patterns and two more values for its
 * position and its heading, timer or side. The tests replay the expected draws on a copy of
 * game.Rng and compare states, which pins down both the outcome and the number of generator steps.
 * Entry points are also checked to survive the first UpdateEnemies, and two games given the same
 * frames must produce the same enemies.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "actors/actor_updates.h"
#include "tests/logic/game_fixture.h"
#include "tests/support/case_names.h"

namespace sixshot::testkit {
namespace {

using testkit::PrintTo;

class SpawningTest : public GameTest {
 protected:
  // Puts the game in the playing state with a fresh generator, so the first spawn test draws from
  // the known first states.
  SpawningTest() { StartPlaying(); }
};

TEST_F(SpawningTest, FirstPlayingFrameTestsOneTo98Once) {
  // Ticks 101 gives the widest test range, 98 down to 1, so one value in 98 leads to an entry.
  game.Ticks = 101;
  SpawnEnemies(game);
  // 1 + trunc(0.4189887270692887 * 98) = 42: no entry, two steps taken.
  EXPECT_TRUE(game.Enemies.empty());
  EXPECT_EQ(game.Rng.RandomState, 539475828);
  // No draw or sound call is recorded: deciding on an entry touches only the generator.
  EXPECT_TRUE(platform.calls().empty());
}

// A frame without an entry takes two steps of the generator, one with an entry
// eight (test, pattern, two entry draws), and the entry happens exactly when
// the test draw over 99 - level .. 1 gives 1.
struct LevelCase {
  int32_t ticks;
  // The cases follow Ticks / 100 as the level: 5000 gives 99 - 50 = 49, and both 101 and 199 give
  // 98.
  int32_t test_low;  // 99 - level
  // True only where the range shrinks to 1..1, so every draw gives 1.
  bool always;
};
void PrintTo(const LevelCase& c, std::ostream* out) {
  *out << "Ticks" << c.ticks;
}

class SpawnChanceTest : public SpawningTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(SpawnChanceTest, EntersWhenTheTestDrawIsOne) {
  const LevelCase& c = GetParam();
  game.Ticks = c.ticks;
  int entries = 0;
  constexpr int kFrames = 400;
  for (int i = 0; i < kFrames; ++i) {
    // A copy of the generator replays the draws SpawnEnemies should make, so a missing or extra
    // step shows up in that frame's state comparison.
    Random expected = game.Rng;
    const bool enters = expected.RandomInt(c.test_low, 1) == 1;
    const size_t before = game.Enemies.size();
    SpawnEnemies(game);
    ASSERT_EQ(game.Enemies.size(), before + (enters ? 1 : 0)) << "frame " << i;
    if (enters) {
      // Replays an entry's pattern draw and its two value draws; RandomInt always takes two steps,
      // so only the number of calls matters here, not their bounds.
      expected.RandomInt(4, 1);
      expected.RandomInt(1, 2);
      expected.RandomInt(1, 2);
      ++entries;
    }
    ASSERT_EQ(game.Rng.RandomState, expected.RandomState) << "frame " << i;
  }
  if (c.always) {
    EXPECT_EQ(entries, kFrames);
  } else {
    EXPECT_GT(entries, 0);
    EXPECT_LT(entries, kFrames);
  }
}

// From Ticks 9900 the range becomes 0..1 and then reaches below zero, so past level 98 the chance
// falls again instead of staying certain.
INSTANTIATE_TEST_SUITE_P(Levels, SpawnChanceTest,
                         ::testing::Values(LevelCase{101, 98, false}, LevelCase{199, 98, false},
                                           LevelCase{200, 97, false}, LevelCase{5000, 49, false},
                                           LevelCase{9700, 2, false}, LevelCase{9800, 1, true},
                                           LevelCase{9899, 1, true}, LevelCase{9900, 0, false},
                                           LevelCase{10000, -1, false},
                                           LevelCase{20000, -101, false}),
                         ::testing::PrintToStringParamName());

// Ticks 9800 through 9899 all give a test range of 1..1, so each of the hundred frames adds an
// enemy.
TEST_F(SpawningTest, LevelNinetyEightEntersOnEachOfItsHundredFrames) {
  game.Ticks = 9799;
  for (int i = 0; i < 100; ++i) {
    game.Ticks += 1;
    SpawnEnemies(game);
  }
  EXPECT_EQ(game.Ticks, 9899);
  EXPECT_EQ(game.Enemies.size(), 100u);
}

struct PatternCase {
  std::string name;
  int32_t pattern;
  int32_t side;  // pattern 2 only
};
class SpawnPatternTest : public SpawningTest, public ::testing::WithParamInterface<PatternCase> {};

// At level 98 the test always passes, so the state picks the pattern. Each
// pattern's two draws are made in the order written for it.
TEST_P(SpawnPatternTest, EntersWithThePatternsValuesDrawnInOrder) {
  const PatternCase& c = GetParam();
  game.Ticks = 9800;
  // FindState provides a start state for which this replay gives the wanted pattern and, for
  // pattern 2, the wanted side; its first call replays the level-98 test, which always gives 1.
  game.Rng.RandomState = FindState([&](Random r) {
    r.RandomInt(1, 1);
    if (r.RandomInt(4, 1) != c.pattern) return false;
    return c.pattern != 2 || r.RandomInt(2, 1) == c.side;
  });
  Random draws = game.Rng;
  draws.RandomInt(1, 1);
  draws.RandomInt(4, 1);
  // The first value depends on the pattern: side 1..2 for pattern 2, timer 30..50 for pattern 1,
  // heading 160..200 for the rest. The second is y in 20..150 for pattern 2 and x in 150..460 for
  // the others.
  const int32_t first = c.pattern == 2   ? draws.RandomInt(2, 1)
                        : c.pattern == 1 ? draws.RandomInt(30, 50)
                                         : draws.RandomInt(160, 200);
  const int32_t second = c.pattern == 2 ? draws.RandomInt(20, 150) : draws.RandomInt(150, 460);

  SpawnEnemies(game);
  const std::vector<Z> entered = ActorRecords();
  ASSERT_EQ(entered.size(), 1u);
  const Z& z = entered[0];
  // The generator must end where the replay ends, eight steps after the start.
  EXPECT_EQ(game.Rng.RandomState, draws.RandomState);
  switch (c.pattern) {
    case 1:  // sinks straight down, timer drawn first, then x
      EXPECT_EQ(z.kind, 4);
      EXPECT_EQ(z.timer, first);
      EXPECT_EQ(z.x, static_cast<float>(second));
      EXPECT_EQ(z.y, -32.0f);
      EXPECT_EQ(z.speed, 1.0f);
      EXPECT_EQ(z.angle, 180);
      EXPECT_EQ(z.life, 2);
      break;
    case 2:  // crosses sideways, side drawn first, then y
      EXPECT_EQ(z.kind, 5);
      // Side 2 enters at the right at x 499 with heading 90; side 1 enters at the left at x 110
      // with heading 270.
      EXPECT_EQ(z.x, c.side == 2 ? 499.0f : 110.0f);
      EXPECT_EQ(z.angle, c.side == 2 ? 90 : 270);
      EXPECT_EQ(z.y, static_cast<float>(second));
      EXPECT_EQ(z.speed, 7.0f);
      EXPECT_EQ(z.life, 6);
      EXPECT_EQ(z.timer, 50);
      break;
    default:  // drifts down, heading drawn first, then x
      EXPECT_EQ(z.kind, 3);
      EXPECT_EQ(z.angle, first);
      EXPECT_EQ(z.x, static_cast<float>(second));
      EXPECT_EQ(z.y, -32.0f);
      EXPECT_EQ(z.speed, 1.7f);
      EXPECT_EQ(z.life, 9);
      EXPECT_EQ(z.timer, 50);
  }
}

INSTANTIATE_TEST_SUITE_P(Patterns, SpawnPatternTest,
                         ::testing::Values(PatternCase{"Four", 4, 0}, PatternCase{"Three", 3, 0},
                                           PatternCase{"One", 1, 0},
                                           PatternCase{"TwoFromTheRight", 2, 2},
                                           PatternCase{"TwoFromTheLeft", 2, 1}),
                         [](const ::testing::TestParamInfo<PatternCase>& info) {
                           return info.param.name;
                         });

// Entry points lie just inside the field, so a new enemy moves on its first
// frame and is not removed.
struct EntryCase {
  std::string name;
  Z entry;
  float want_x, want_y;
};
class EntryPointTest : public SpawningTest, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(EntryPointTest, NewEnemySurvivesItsFirstUpdate) {
  const EntryCase& c = GetParam();
  AddActor(c.entry);
  UpdateEnemies(game);
  const std::vector<Z> actors = ActorRecords();
  ASSERT_EQ(actors.size(), 1u);
  // The expected positions match x - sin(angle) * speed and y - cos(angle) * speed in degrees: the
  // gunship at 200 with speed 1.7 gains about 0.58 across and 1.60 down.
  EXPECT_FLOAT_EQ(actors[0].x, c.want_x);
  EXPECT_FLOAT_EQ(actors[0].y, c.want_y);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, EntryPointTest,
    ::testing::Values(EntryCase{"GunshipAtTheLeftHeadingOutward",
                                {150, -32, 1.7f, 200, 3, 9, 50},
                                150.58143f,
                                -30.402515f},
                      EntryCase{"MineAtTheRight", {460, -32, 1.0f, 180, 4, 2, 40}, 460, -31},
                      EntryCase{"CrosserFromTheLeft", {110, 20, 7.0f, 270, 5, 6, 50}, 117, 20},
                      EntryCase{"CrosserFromTheRight", {499, 150, 7.0f, 90, 5, 6, 50}, 492, 150}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return info.param.name; });

TEST_F(SpawningTest, SameFramesFromTheSameStartGiveTheSameEntries) {
  // A second Game on the same platform but with its own generator; started at the same Ticks and
  // given the same frames, it must produce the same enemies.
  Game other(platform);
  // Ticks 5000 gives a test range of 49..1, about one entry in 49 frames, so 2000 frames should
  // produce a fair number of enemies to compare.
  other.Ticks = game.Ticks = 5000;
  for (int i = 0; i < 2000; ++i) {
    SpawnEnemies(game);
    SpawnEnemies(other);
  }
  std::vector<Z> a = ActorRecords();
  std::vector<Z> b;
  other.Enemies.ForEach([&](Z& z) { b.push_back(z); });
  ASSERT_EQ(a.size(), b.size());
  ASSERT_FALSE(a.empty());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].x, b[i].x);
    EXPECT_EQ(a[i].y, b[i].y);
    EXPECT_EQ(a[i].angle, b[i].angle);
    EXPECT_EQ(a[i].timer, b[i].timer);
  }
}

}  // namespace
}  // namespace sixshot::testkit
