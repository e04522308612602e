/*
 * Checks the trace's actor hashes against a hand-worked hash, and checks the first trace line of a
 * headless game on its title screen. The hashes are FNV-1a over each actor's fields as 32-bit
 * little-endian words, in record order.
 */
#include "replay/trace.h"

#include <gtest/gtest.h>

#include "replay/headless_run.h"

namespace sixshot::replay {
namespace {

TEST(TraceHash, EmptyListHashesToTheOffsetBasis) {
  ActorList<S> shots;
  ActorList<Z> enemies;
  EXPECT_EQ(HashShots(shots), 0xcbf29ce484222325ull);
  EXPECT_EQ(HashEnemies(enemies), 0xcbf29ce484222325ull);
}

// FNV-1a worked by hand over the little-endian bytes, as an independent check
// of the field order and byte order.
uint64_t Fnv(std::initializer_list<uint32_t> words) {
  uint64_t h = kFnvOffsetBasis;
  for (uint32_t w : words) {
    for (int i = 0; i < 4; ++i) {
      h ^= (w >> (8 * i)) & 0xff;
      // This is the 64-bit FNV prime, multiplied in after each byte is mixed in.
      h *= 1099511628211ull;
    }
  }
  return h;
}

TEST(TraceHash, CoversEveryFieldInRecordOrder) {
  ActorList<S> shots;
  S& s = shots.Append();
  s = {1.0f, -2.5f, 20.0f, -180, 2};
  // Floats enter as their IEEE-754 bit patterns, 1.0f as 0x3f800000, and -180 as its
  // two's-complement word 0xffffff4c.
  EXPECT_EQ(HashShots(shots), Fnv({0x3f800000, 0xc0200000, 0x41a00000, 0xffffff4c, 2}));

  ActorList<Z> enemies;
  Z& a = enemies.Append();
  a = {0.0f, 1.5f, 7.0f, 270, 5, 6, 50};
  Z& b = enemies.Append();
  b = {2.0f, 0.0f, 1.0f, 0, 8, -3, 0};
  // Both enemies hash as one stream, in list order.
  EXPECT_EQ(HashEnemies(enemies), Fnv({0, 0x3fc00000, 0x40e00000, 270, 5, 6, 50, 0x40000000, 0,
                                       0x3f800000, 0, 8, 0xfffffffd, 0}));
}

TEST(TraceLine, FirstTitleFrameReadsTheStartUpValues) {
  HeadlessGame headless;
  ASSERT_TRUE(headless.frames.Run(FrameKeys{}));
  EXPECT_EQ(TraceLine(1, headless.game, headless.platform.tally()),
            "1 0 0 0 0 0 0 0 0 0.5 4660 0 0 cbf29ce484222325 cbf29ce484222325 0 0 0 2 78\n");
}

}  // namespace
}  // namespace sixshot::replay
