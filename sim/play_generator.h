// Generated play for soak runs: a fixed-seed stream of held keys that starts
// games, steers, fires in bursts and taps, idles long enough to lose, and
// starts again. It never looks at the game, so it can be written out as a
// replay script and replayed exactly.
#pragma once

#include <cstdint>

namespace sixshot::sim {

class PlayGenerator {
 public:
  explicit PlayGenerator(uint64_t seed) : state_(seed | 1) {}

  // Keys held on the next frame (a KeyBit mask).
  uint8_t Next();
  // Frames left in the current run of the same keys, then the keys: for scripts.
  bool NextSegment(uint32_t& frames, uint8_t& keys);

 private:
  uint32_t Draw(uint32_t bound);
  void NewSegment();

  uint64_t state_;
  uint32_t left_ = 0;
  uint8_t keys_ = 0;
};

}  // namespace sixshot::sim
