#include "numbers/random.h"

namespace sixshot {
namespace {
constexpr int32_t kMultiplier = 48271;
constexpr int32_t kModulus = 2147483647;      // 2^31 - 1
constexpr int32_t kSchrageQuotient = 44488;   // kModulus / kMultiplier
constexpr int32_t kSchrageRemainder = 3399;   // kModulus % kMultiplier
constexpr int32_t kHighMask = 0x1FFFFFFC;     // bits 2..28 of the first state
constexpr int32_t kLowMask = 0x1FFFFFF8;      // bits 3..28 of the second state
constexpr double kLowDivisor = 134217728.0;   // 2^27
constexpr double kUnitDivisor = 536870912.0;  // 2^29
}  // namespace

int32_t Random::NextState() {
  const int32_t hi = RandomState / kSchrageQuotient;
  const int32_t lo = RandomState % kSchrageQuotient;
  int32_t t = kMultiplier * lo - kSchrageRemainder * hi;
  if (t < 0) t += kModulus;
  RandomState = t;
  return t;
}

double Random::RandomUnit() {
  const int32_t u = NextState() & kHighMask;
  const int32_t v = NextState() & kLowMask;
  // Every operation here is exact: the result is a 53-bit integer over 2^53.
  return (static_cast<double>(u) + static_cast<double>(v) / kLowDivisor) / kUnitDivisor;
}

int32_t Random::RandomInt(int32_t a, int32_t b) {
  // The width is worked in 32 bits (wrapping, never undefined); the game's
  // ranges are all far narrower than 2^31.
  const int32_t d = static_cast<int32_t>(static_cast<uint32_t>(b) - static_cast<uint32_t>(a));
  int32_t n;
  int32_t base;
  if (d > 0) {
    n = static_cast<int32_t>(static_cast<uint32_t>(d) + 1u);
    base = a;
  } else {
    n = static_cast<int32_t>(1u - static_cast<uint32_t>(d));
    base = b;
  }
  const double r = RandomUnit();  // drawn in both branches, also when a == b
  const double x = r * static_cast<double>(n);
  return static_cast<int32_t>(static_cast<uint32_t>(base) +
                              static_cast<uint32_t>(static_cast<int32_t>(x)));
}

}  // namespace sixshot
