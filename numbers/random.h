// The game's one pseudo-random generator: a multiplicative congruential
// generator modulo 2^31 - 1 with multiplier 48271, worked with Schrage's
// decomposition so every intermediate fits in 32 bits. It starts at 4660 and is
// never reseeded, so every run consumes the same sequence of values.
#pragma once

#include <cstdint>

namespace sixshot {

class Random {
 public:
  static constexpr int32_t kStartState = 4660;

  int32_t NextState();
  // A 53-bit fraction in [0, 1) from two steps of the generator.
  double RandomUnit();
  // A uniform integer from min(a, b) to max(a, b), both included. Always two steps.
  int32_t RandomInt(int32_t a, int32_t b);

  int32_t RandomState = kStartState;
};

}  // namespace sixshot
