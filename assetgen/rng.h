// A small fixed-seed generator of the asset tool's own, so that every run
// draws the same stars, noise and drum hits on every machine.
#pragma once

#include <cstdint>

namespace assetgen {

class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}

  // splitmix64: tiny, fast and well mixed even for neighbouring seeds.
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // Uniform in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }

  // Uniform in [-1, 1).
  double Signed() { return Unit() * 2.0 - 1.0; }

  // Uniform integer in [lo, hi], both included.
  int Range(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1));
  }

 private:
  std::uint64_t state_;
};

// A hash of a lattice point, for noise that can be evaluated anywhere in any order.
inline double LatticeValue(std::uint64_t seed, int x, int y) {
  Rng r(seed ^ (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) * 0x8CB92BA72F3D8DD7ull) ^
        (static_cast<std::uint64_t>(static_cast<std::uint32_t>(y)) * 0xD6E8FEB86659FD93ull));
  r.Next();
  return r.Unit();
}

}  // namespace assetgen
