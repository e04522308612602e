#include "actors/actor_updates.h"
#include "actors/assets.h"

namespace sixshot {
namespace {

constexpr int32_t kCoreOffsetX = sprite::kCoreOffsetX;
constexpr int32_t kCoreOffsetY = sprite::kCoreOffsetY;
constexpr int32_t kCoreSize = sprite::kCoreSize;
constexpr int32_t kShipWidth = sprite::kShipWidth;
constexpr int32_t kShipHeight = sprite::kShipHeight;
constexpr int32_t kBulletSize = sprite::kBulletSize;
constexpr int32_t kShotWidth = sprite::kShotWidth;
constexpr int32_t kShotHeight = sprite::kShotHeight;
constexpr int32_t kEnemySize = sprite::kEnemySize;
constexpr int32_t kPickupSize = sprite::kPickupSize;
constexpr int32_t kPickupScore = 1000;

int32_t Trunc(float v) {
  return static_cast<int32_t>(v);
}

}  // namespace

int32_t Overlap(int32_t left1, int32_t top1, int32_t width1, int32_t height1, int32_t left2,
                int32_t top2, int32_t width2, int32_t height2) {
  if (left1 > left2 + width2 || left1 + width1 < left2) return 0;
  if (top1 > top2 + height2 || top1 + height1 < top2) return 0;
  return 1;
}

// Every pair of a shot and a Z entry runs all five steps, in order. Steps 3 to 5
// ignore the shot, so with no shot at all nothing rams, nothing is collected and
// nothing is marked destroyed. A bullet on the unshielded core gets one chance
// to cost a life per Z entry; the first run removes it, later runs remove it
// again to no effect.
void CheckCollisions(World& w) {
  // The core box is summed in double precision before truncation.
  const int32_t core_left = static_cast<int32_t>(static_cast<double>(w.PlayerX) + kCoreOffsetX);
  const int32_t core_top = static_cast<int32_t>(static_cast<double>(w.PlayerY) + kCoreOffsetY);
  const int32_t ship_left = Trunc(w.PlayerX);
  const int32_t ship_top = Trunc(w.PlayerY);

  w.Shots.ForEach([&](S& s) {
    w.Enemies.ForEach([&](Z& z) {
      const int32_t shot_left = Trunc(s.x);
      const int32_t shot_top = Trunc(s.y);
      const int32_t left = Trunc(z.x);
      const int32_t top = Trunc(z.y);

      if (s.kind == kind::kEnemyBullet && Overlap(core_left, core_top, kCoreSize, kCoreSize,
                                                  shot_left, shot_top, kBulletSize, kBulletSize)) {
        if (w.ShieldTimer < 1 && w.Rng.RandomInt(3, 1) == 1) {
          w.Lives -= 1;
          Explode(w, ship_left, ship_top);
          w.ShieldTimer = kShieldFrames;
        }
        w.Shots.Remove(s);
      }

      if (s.kind == kind::kPlayerShot && IsEnemy(z.kind) && IsAlive(z) &&
          Overlap(left, top, kEnemySize, kEnemySize, shot_left, shot_top, kShotWidth,
                  kShotHeight)) {
        w.Shots.Remove(s);
        z.life -= 1;
      }

      if (IsEnemy(z.kind) && IsAlive(z) &&
          Overlap(left, top, kEnemySize, kEnemySize, core_left, core_top, kCoreSize, kCoreSize)) {
        if (w.ShieldTimer < 1) {
          w.Lives -= 1;
          w.ShieldTimer = kShieldFrames;
        }
        Explode(w, left, top);
        z.life = kDestroyedLife;
      }

      if (z.kind == kind::kPickup && Overlap(left, top, kPickupSize, kPickupSize, ship_left,
                                             ship_top, kShipWidth, kShipHeight)) {
        w.platform.StartSound(w.CollectSound, Channel{});
        w.Score = WrapAdd(w.Score, kPickupScore);
        w.Enemies.Remove(z);
      }

      if (z.life < 1) z.life = kDestroyedLife;
    });
  });
}

}  // namespace sixshot
