#include "actors/motion.h"
#include "game/steps.h"

namespace sixshot {
namespace {

constexpr int32_t kEntryY = -32;
constexpr int32_t kEntryLeft = 150;
constexpr int32_t kEntryRight = 460;
constexpr float kGunshipSpeed = 1.7f;
constexpr float kMineSpeed = 1.0f;
constexpr float kCrosserSpeed = 7.0f;
constexpr int32_t kCrosserRightX = 499;
constexpr int32_t kCrosserLeftX = 110;

}  // namespace

// The chance of an entry is 1 in (99 - level) up to level 97, certain at 98,
// and falls again after that, where the range of the test runs below zero.
// The number and order of draws are part of every replay: a test, then the
// pattern, then the pattern's two draws in the order written.
void SpawnEnemies(Game& g) {
  Random& rng = g.Rng;
  const int32_t level = Level(g);
  if (rng.RandomInt(99 - level, 1) != 1) return;

  const int32_t pattern = rng.RandomInt(4, 1);
  if (pattern > 2) {
    const int32_t angle = rng.RandomInt(160, 200);
    const int32_t x = rng.RandomInt(kEntryLeft, kEntryRight);
    NewEnemy(g, x, kEntryY, kGunshipSpeed, angle, kind::kGunship, 9, 50);
  } else if (pattern == 1) {
    const int32_t timer = rng.RandomInt(30, 50);
    const int32_t x = rng.RandomInt(kEntryLeft, kEntryRight);
    NewEnemy(g, x, kEntryY, kMineSpeed, 180, kind::kMine, 2, timer);
  } else {
    const int32_t side = rng.RandomInt(2, 1);
    const int32_t y = rng.RandomInt(20, 150);
    if (side == 2) {
      NewEnemy(g, kCrosserRightX, y, kCrosserSpeed, 90, kind::kCrosser, 6, 50);
    } else {
      NewEnemy(g, kCrosserLeftX, y, kCrosserSpeed, 270, kind::kCrosser, 6, 50);
    }
  }
}

}  // namespace sixshot
