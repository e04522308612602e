#include "replay/trace.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace sixshot::replay {
namespace {

constexpr uint64_t kFnvPrime = 1099511628211ull;

class Fnv {
 public:
  void Add(uint32_t bits) {
    for (int i = 0; i < 4; ++i) {
      hash_ ^= (bits >> (8 * i)) & 0xffu;
      hash_ *= kFnvPrime;
    }
  }
  void Add(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Add(bits);
  }
  void Add(int32_t v) { Add(static_cast<uint32_t>(v)); }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = kFnvOffsetBasis;
};

void AddRecord(Fnv& h, const S& s) {
  h.Add(s.x);
  h.Add(s.y);
  h.Add(s.speed);
  h.Add(s.angle);
  h.Add(s.kind);
}

void AddRecord(Fnv& h, const Z& z) {
  AddRecord(h, S{z.x, z.y, z.speed, z.angle, z.kind});
  h.Add(z.life);
  h.Add(z.timer);
}

template <class T>
uint64_t HashList(ActorList<T>& list) {
  Fnv h;
  list.ForEach([&](const T& record) { AddRecord(h, record); });
  return h.value();
}

}  // namespace

uint64_t HashShots(ActorList<S>& shots) {
  return HashList(shots);
}
uint64_t HashEnemies(ActorList<Z>& enemies) {
  return HashList(enemies);
}

std::string TraceLine(uint64_t frame, Game& g, const FrameTally& tally) {
  char line[512];
  const int n = std::snprintf(
      line, sizeof line,
      "%" PRIu64 " %" PRId32 " %" PRId32 " %" PRId32 " %" PRId32 " %" PRId32 " %" PRId32
      " %.9g %.9g %.9g %" PRId32 " %zu %zu %016" PRIx64 " %016" PRIx64 " %d %d %d %d %d\n",
      frame, g.Playing, g.Score, g.Lives, g.Ticks, g.ShieldTimer, g.FireCounter,
      static_cast<double>(g.PlayerX), static_cast<double>(g.PlayerY),
      static_cast<double>(g.ScrollY), g.Rng.RandomState, g.Shots.size(), g.Enemies.size(),
      HashShots(g.Shots), HashEnemies(g.Enemies), tally.sound_starts(g.ExplodeSound),
      tally.sound_starts(g.ShootSound), tally.sound_starts(g.CollectSound), tally.images(),
      tally.texts());
  return std::string(line, static_cast<std::size_t>(n));
}

}  // namespace sixshot::replay
