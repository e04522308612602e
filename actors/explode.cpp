#include "actors/actor_updates.h"
#include "actors/motion.h"

namespace sixshot {
namespace {
constexpr int kParticlesPerExplosion = 8;
constexpr float kParticleSpeed = 1.5f;
constexpr int32_t kSpread = 25;  // offsets run from -24 to +25
}  // namespace

void Explode(World& w, int32_t x, int32_t y) {
  for (int i = 0; i < kParticlesPerExplosion; ++i) {
    // The draws are part of every replay: life, heading, then y before x.
    const int32_t life = w.Rng.RandomInt(28, 44);
    const int32_t angle = w.Rng.RandomInt(359, 1);
    const int32_t py = y - kSpread + w.Rng.RandomInt(50, 1);
    const int32_t px = x - kSpread + w.Rng.RandomInt(50, 1);
    NewEnemy(w, px, py, kParticleSpeed, angle, kind::kParticle, life, 0);
    w.platform.StartSound(w.ExplodeSound, Channel{});
  }
}

}  // namespace sixshot
