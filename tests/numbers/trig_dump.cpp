// Prints digests of the game's sine, cosine and arc tangent over a fixed set of inputs, so
// that builds for other systems can be compared with the native one line by line:
//   trig_dump [--pairs N]            digests of blocks of headings and of arc tangent pairs
//   trig_dump --headings FROM TO     every value of those headings, to find a differing one
//   trig_dump --pairs-from I COUNT   every pair and arc tangent of that stretch
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "numbers/trig.h"
#include "tests/numbers/bits.h"
#include "tests/numbers/game_pairs.h"

namespace {

using sixshot::testing::Bits;

constexpr uint64_t kPairSeed = 2024;  // the seed of the native test's pairs
constexpr int64_t kPairBlock = 100000;
constexpr int64_t kHeadingBlock = 1000;

struct Digest {
  uint64_t h = 14695981039346656037ull;  // FNV-1a
  void Add(double v) {
    uint64_t b = Bits(v);
    for (int i = 0; i < 8; ++i, b >>= 8) h = (h ^ (b & 0xff)) * 1099511628211ull;
  }
};

void HeadingBlocks(int64_t from, int64_t to, int64_t step) {
  for (int64_t first = from; first <= to; first += kHeadingBlock * step) {
    Digest d;
    int64_t last = first;
    for (int64_t n = first; n <= to && n < first + kHeadingBlock * step; n += step) {
      const int32_t degrees = static_cast<int32_t>(n);
      d.Add(sixshot::SinDegrees(degrees));
      d.Add(sixshot::CosDegrees(degrees));
      last = n;
    }
    std::printf("headings %" PRId64 " to %" PRId64 " step %" PRId64 ": %016" PRIx64 "\n", first,
                last, step, d.h);
  }
}

int Usage() {
  std::fprintf(stderr,
               "usage: trig_dump [--pairs N] | --headings FROM TO | --pairs-from I COUNT\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--headings") == 0) {
    const long from = std::strtol(argv[2], nullptr, 10);
    const long to = std::strtol(argv[3], nullptr, 10);
    for (long n = from; n <= to; ++n) {
      const int32_t degrees = static_cast<int32_t>(n);
      std::printf("%ld %a %a\n", n, sixshot::SinDegrees(degrees), sixshot::CosDegrees(degrees));
    }
    return 0;
  }
  if (argc == 4 && std::strcmp(argv[1], "--pairs-from") == 0) {
    const long long first = std::strtoll(argv[2], nullptr, 10);
    const long long count = std::strtoll(argv[3], nullptr, 10);
    sixshot::testing::GamePairs pairs(kPairSeed);
    for (long long i = 0; i < first + count; ++i) {
      double dy = 0.0;
      double dx = 0.0;
      pairs.Next(dy, dx);
      if (i >= first) std::printf("%lld %a %a %a\n", i, dy, dx, sixshot::ArcTan2(dy, dx));
    }
    return 0;
  }
  int64_t pair_count = 10 * kPairBlock;
  if (argc == 3 && std::strcmp(argv[1], "--pairs") == 0) {
    pair_count = std::strtoll(argv[2], nullptr, 10);
  } else if (argc != 1) {
    return Usage();
  }
  HeadingBlocks(-100000, 100000, 1);
  constexpr int64_t kLowest = std::numeric_limits<int32_t>::min();
  constexpr int64_t kHighest = std::numeric_limits<int32_t>::max();
  HeadingBlocks(kLowest, kHighest, 21473);
  sixshot::testing::GamePairs pairs(kPairSeed);
  for (int64_t first = 0; first < pair_count; first += kPairBlock) {
    Digest d;
    for (int64_t i = first; i < first + kPairBlock && i < pair_count; ++i) {
      double dy = 0.0;
      double dx = 0.0;
      pairs.Next(dy, dx);
      d.Add(sixshot::ArcTan2(dy, dx));
    }
    std::printf("pairs %" PRId64 " to %" PRId64 ": %016" PRIx64 "\n", first,
                (first + kPairBlock < pair_count ? first + kPairBlock : pair_count) - 1, d.h);
  }
  return 0;
}
