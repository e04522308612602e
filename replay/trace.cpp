/*
 * Renders the game's state as one trace line and digests it. A small FNV-1a hasher folds the shot
 * and enemy lists into two hashes, which StateText prints beside the scalar fields. StateDigest
 * hashes that text, and TraceLine puts the frame number before it and the frame's call counts
 * after it.
 */
#include "replay/trace.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

namespace sixshot::replay {
namespace {

constexpr uint64_t kFnvPrime = 1099511628211ull;

class Fnv {
 public:
  void AddByte(uint8_t byte) {
    hash_ ^= byte;
    hash_ *= kFnvPrime;
  }
  // Bytes go least significant first, so the hash does not depend on the machine's byte order.
  void Add(uint32_t bits) {
    for (int i = 0; i < 4; ++i) AddByte(static_cast<uint8_t>(bits >> (8 * i)));
  }
  void Add(float v) {
    uint32_t bits;
    // memcpy reads the float's bit pattern without breaking aliasing rules, so 0.0f and -0.0f hash
    // differently.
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
  // An enemy hashes its five shared fields exactly as a shot with the same values would, then its
  // life and timer.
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

std::string StateText(Game& g) {
  char text[400];
  // %.9g gives nine significant digits, enough to tell any two floats apart, and the hashes are
  // padded to 16 hex digits so each field has a fixed form.
  const int n = std::snprintf(text, sizeof text,
                              "%" PRId32 " %" PRId32 " %" PRId32 " %" PRId32 " %" PRId32 " %" PRId32
                              " %.9g %.9g %.9g %" PRId32 " %zu %zu %016" PRIx64 " %016" PRIx64,
                              g.Playing, g.Score, g.Lives, g.Ticks, g.ShieldTimer, g.FireCounter,
                              static_cast<double>(g.PlayerX), static_cast<double>(g.PlayerY),
                              static_cast<double>(g.ScrollY), g.Rng.RandomState, g.Shots.size(),
                              g.Enemies.size(), HashShots(g.Shots), HashEnemies(g.Enemies));
  return std::string(text, static_cast<std::size_t>(n));
}

uint64_t StateDigest(Game& g) {
  Fnv h;
  for (const char c : StateText(g)) h.AddByte(static_cast<uint8_t>(c));
  return h.value();
}

std::string TraceLine(uint64_t frame, Game& g, const FrameTally& tally) {
  char counts[128];
  // These five counts follow the frame number and the fourteen state fields, making twenty fields
  // in all.
  const int n = std::snprintf(counts, sizeof counts, " %d %d %d %d %d\n",
                              tally.sound_starts(g.ExplodeSound), tally.sound_starts(g.ShootSound),
                              tally.sound_starts(g.CollectSound), tally.images(), tally.texts());
  return std::to_string(frame) + ' ' + StateText(g) +
         std::string(counts, static_cast<std::size_t>(n));
}

}  // namespace sixshot::replay
