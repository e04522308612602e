#include "actors/actor_updates.h"
#include "actors/assets.h"
#include "actors/motion.h"
#include "numbers/trig.h"

namespace sixshot {
namespace {

constexpr float kAimedBulletSpeed = 2.0f;
constexpr int32_t kGunshipReload = 50;
constexpr float kSpiralBulletSpeed = 2.2f;
constexpr int32_t kSpiralDegreesPerTick = 12;
constexpr int32_t kCrosserReload = 60;
constexpr float kInnerRingSpeed = 2.2f;
constexpr float kOuterRingSpeed = 2.8f;
constexpr int kRingBullets = 36;

// A gunship fires at timer 8, 4 and 1 while its top edge is above the ship's,
// aiming from its own top-left corner at the ship's.
void AimedFire(World& w, Z& z) {
  if (z.timer != 1 && z.timer != 4 && z.timer != 8) return;
  if (z.y < w.PlayerY) {
    const double dy = static_cast<double>(w.PlayerY) - static_cast<double>(z.y);
    const double dx = static_cast<double>(w.PlayerX) - static_cast<double>(z.x);
    const double degrees = ArcTan2(dy, dx) * kDegreesPerRadian;
    const int32_t angle = static_cast<int32_t>(-(degrees + 90.0));
    NewShot(w, TruncSum(z.x, 16.0f), TruncSum(z.y, 32.0f), angle, kAimedBulletSpeed,
            kind::kEnemyBullet);
  }
  if (z.timer == 1) z.timer = kGunshipReload;
}

// A crosser fires every frame; the heading falls 12 degrees a frame: a spiral.
void SpiralFire(World& w, Z& z) {
  NewShot(w, TruncSum(z.x, 16.0f), TruncSum(z.y, 15.0f), kSpiralDegreesPerTick * z.timer,
          kSpiralBulletSpeed, kind::kEnemyBullet);
  if (z.timer == 0) z.timer = kCrosserReload;
}

void DropPickups(World& w, const Z& z) {
  const int32_t count = w.Rng.RandomInt(3, 1);
  for (int32_t i = 0; i < count; ++i) {
    // Draws in this order: speed, y offset, x offset.
    const int32_t tenths = w.Rng.RandomInt(10, 1);
    const float speed = 1.5f + static_cast<float>(tenths) * 0.1f;
    const int32_t dy = w.Rng.RandomInt(20, 1);
    const int32_t py = TruncSum(z.y, static_cast<float>(dy));
    const int32_t dx = w.Rng.RandomInt(20, 1);
    const int32_t px = TruncSum(z.x, static_cast<float>(dx));
    NewEnemy(w, px, py, speed, 180, kind::kPickup, 1, 1);
  }
}

// A mine bursts into two rings, created in alternation: inner, outer, inner...
void RingBurst(World& w, const Z& z) {
  const int32_t x = TruncSum(z.x, 16.0f);
  const int32_t y = TruncSum(z.y, 15.0f);
  for (int32_t i = 0; i < kRingBullets; ++i) {
    NewShot(w, x, y, 10 * i, kInnerRingSpeed, kind::kEnemyBullet);
    NewShot(w, x, y, 10 * i + 5, kOuterRingSpeed, kind::kEnemyBullet);
  }
}

void Destroy(World& w, const Z& z) {
  DropPickups(w, z);
  w.Score = WrapAdd(w.Score, 100 * z.kind);
  Explode(w, static_cast<int32_t>(z.x), static_cast<int32_t>(z.y));
  if (z.kind == kind::kMine) RingBurst(w, z);
}

// A particle shows frame 8 + life/4. Left unmarked (no shot exists to run the
// collision pass) it counts on below zero through the sheet's other frames;
// an index outside the sheet is not drawn.
void DrawParticle(World& w, Z& z) {
  z.life -= 1;
  if (z.life >= kLifeLimit) return;
  const int32_t frame = z.life / 4 + sprite::kFirstParticle;
  if (frame >= 0 && frame < sprite::kFrames) w.platform.DrawImageFrame(w.Sprites, z.x, z.y, frame);
}

}  // namespace

void UpdateEnemies(World& w) {
  w.Enemies.ForEach([&](Z& z) {
    MoveActor(z);
    z.timer -= 1;
    // Firing comes before destruction: a destroyed gunship may still fire.
    if (z.kind == kind::kGunship) AimedFire(w, z);
    if (z.kind == kind::kCrosser) SpiralFire(w, z);
    if (IsEnemy(z.kind) && IsDestroyed(z)) Destroy(w, z);
    if (IsEnemy(z.kind) || z.kind == kind::kPickup) {
      w.platform.DrawImageFrame(w.Sprites, z.x, z.y, z.kind);
    }
    if (z.kind == kind::kParticle) DrawParticle(w, z);
    if (OutsideField(z.x, z.y) || IsDestroyed(z)) w.Enemies.Remove(z);
  });
}

}  // namespace sixshot
