#include <cmath>

#include "numbers/double_double.h"
#include "numbers/trig.h"
#include "numbers/trig_constants.h"

namespace sixshot {
namespace {

using dd::DoubleDouble;
namespace k = trig_constants;

constexpr DoubleDouble kPi{k::kPiHi, k::kPiLo};
constexpr DoubleDouble kHalfPi{k::kHalfPiHi, k::kHalfPiLo};
constexpr DoubleDouble kQuarterPi{k::kQuarterPiHi, k::kQuarterPiLo};

// a / b for doubles, to a double-double: the remainder a - q b is exact.
DoubleDouble Quotient(double a, double b) {
  const double q = a / b;
  const DoubleDouble p = dd::TwoProduct(q, b);
  const double remainder = (a - p.hi) - p.lo;
  return dd::FastTwoSum(q, remainder / b);
}

// atan t for t from 0 to 1: atan c from the table for the sixteenth c nearest to t, plus the
// series of atan u with u = (t - c) / (1 + t c), |u| at most 1/32.
DoubleDouble ArcTanOfRatio(DoubleDouble t) {
  const double sixteenths = std::nearbyint(t.hi * 16.0);
  const size_t index = static_cast<size_t>(sixteenths);
  const double c = sixteenths / 16.0;
  DoubleDouble u = t;
  if (index != 0) {
    const DoubleDouble numerator = dd::Add(t, {-c, 0.0});
    const DoubleDouble denominator = dd::Add({1.0, 0.0}, dd::Multiply(t, {c, 0.0}));
    u = dd::Divide(numerator, denominator);
  }
  const DoubleDouble tail = dd::Multiply(u, dd::Polynomial(k::kArcTanSeries, dd::Multiply(u, u)));
  const auto& base = k::kArcTanOfSixteenths[index];
  return index == 0 ? tail : dd::Add({base.hi, base.lo}, tail);
}

}  // namespace

double ArcTan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  const bool left = std::signbit(x);
  const double sign = std::signbit(y) ? -1.0 : 1.0;
  if (y == 0.0) return sign * (left ? k::kPiHi : 0.0);
  double ax = std::fabs(x);
  double ay = std::fabs(y);
  // The ratio stays the same when both are scaled by a power of two: this keeps the
  // products of the long division clear of overflow and of the subnormal range.
  const double larger = ax > ay ? ax : ay;
  if (larger > 0x1p+900) {
    ax = std::ldexp(ax, -200);
    ay = std::ldexp(ay, -200);
  } else if (larger < 0x1p-900) {
    ax = std::ldexp(ax, 200);
    ay = std::ldexp(ay, 200);
  }
  DoubleDouble angle{};
  if (std::isinf(ax) || std::isinf(ay)) {
    if (std::isinf(ax) && std::isinf(ay)) {
      angle = kQuarterPi;
    } else {
      angle = std::isinf(ax) ? DoubleDouble{0.0, 0.0} : kHalfPi;
    }
  } else if (ay <= ax) {
    angle = ArcTanOfRatio(Quotient(ay, ax));
  } else {
    angle = dd::Subtract(kHalfPi, ArcTanOfRatio(Quotient(ax, ay)));
  }
  if (left) angle = dd::Subtract(kPi, angle);
  return sign * dd::Round(angle);
}

}  // namespace sixshot
