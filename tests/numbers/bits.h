/*
 * A double's raw bits, so tests tell -0.0 from 0.0.
 */
#pragma once

#include <cstdint>
#include <cstring>

namespace sixshot::testing {

inline uint64_t Bits(double v) {
  uint64_t b = 0;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

}  // namespace sixshot::testing
