// The correctly rounded sine, cosine and arc tangent, from 113-bit arithmetic (GCC's
// libquadmath): an oracle independent of the C library and of the game's code. Without it
// (SIXSHOT_HAVE_QUADMATH unset) the tests that need it are skipped.
#pragma once

#ifdef SIXSHOT_HAVE_QUADMATH
#include <quadmath.h>

namespace sixshot::testing {

constexpr bool kHaveQuadReference = true;
inline double QuadSin(double x) {
  return static_cast<double>(sinq(static_cast<__float128>(x)));
}
inline double QuadCos(double x) {
  return static_cast<double>(cosq(static_cast<__float128>(x)));
}
inline double QuadArcTan2(double y, double x) {
  return static_cast<double>(atan2q(static_cast<__float128>(y), static_cast<__float128>(x)));
}

}  // namespace sixshot::testing
#else
namespace sixshot::testing {

constexpr bool kHaveQuadReference = false;
inline double QuadSin(double) {
  return 0.0;
}
inline double QuadCos(double) {
  return 0.0;
}
inline double QuadArcTan2(double, double) {
  return 0.0;
}

}  // namespace sixshot::testing
#endif
