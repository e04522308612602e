// Numbers held as the unevaluated sum of two doubles, hi + lo with |lo| at most half an
// ulp of hi: about 106 bits, worked with plain double operations only (no fused
// multiply-add is assumed), so every build gives the same bits.
#pragma once

#include <cstddef>

namespace sixshot::dd {

struct DoubleDouble {
  double hi;
  double lo;
};

// a + b exactly, as the rounded sum and its error.
inline DoubleDouble TwoSum(double a, double b) {
  const double s = a + b;
  const double bb = s - a;
  return {s, (a - (s - bb)) + (b - bb)};
}

// The same when |a| >= |b| (or a is zero).
inline DoubleDouble FastTwoSum(double a, double b) {
  const double s = a + b;
  return {s, b - (s - a)};
}

// a * b exactly, as the rounded product and its error: each factor split into two
// halves of 26 bits whose products are exact.
inline DoubleDouble TwoProduct(double a, double b) {
  constexpr double kSplitter = 134217729.0;  // 2^27 + 1
  const double p = a * b;
  const double ta = kSplitter * a;
  const double ah = ta - (ta - a);
  const double al = a - ah;
  const double tb = kSplitter * b;
  const double bh = tb - (tb - b);
  const double bl = b - bh;
  return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

inline DoubleDouble Add(DoubleDouble a, DoubleDouble b) {
  DoubleDouble s = TwoSum(a.hi, b.hi);
  const DoubleDouble t = TwoSum(a.lo, b.lo);
  s = FastTwoSum(s.hi, s.lo + t.hi);
  return FastTwoSum(s.hi, s.lo + t.lo);
}

inline DoubleDouble Negate(DoubleDouble a) {
  return {-a.hi, -a.lo};
}

inline DoubleDouble Subtract(DoubleDouble a, DoubleDouble b) {
  return Add(a, Negate(b));
}

inline DoubleDouble Multiply(DoubleDouble a, DoubleDouble b) {
  const DoubleDouble p = TwoProduct(a.hi, b.hi);
  return FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

// a / b by three rounds of long division.
inline DoubleDouble Divide(DoubleDouble a, DoubleDouble b) {
  const double q1 = a.hi / b.hi;
  DoubleDouble r = Subtract(a, Multiply(b, {q1, 0.0}));
  const double q2 = r.hi / b.hi;
  r = Subtract(r, Multiply(b, {q2, 0.0}));
  const double q3 = r.hi / b.hi;
  const DoubleDouble q = FastTwoSum(q1, q2);
  return Add(q, {q3, 0.0});
}

// c0 + x (c1 + x (c2 + ...)) by Horner's rule, for coefficients with fields hi and lo.
template <typename Coefficient, size_t N>
DoubleDouble Polynomial(const Coefficient (&c)[N], DoubleDouble x) {
  DoubleDouble p{c[N - 1].hi, c[N - 1].lo};
  for (size_t i = N - 1; i > 0; --i) p = Add(Multiply(p, x), {c[i - 1].hi, c[i - 1].lo});
  return p;
}

// The double nearest to the pair: hi already is, for a pair made by FastTwoSum.
inline double Round(DoubleDouble a) {
  return a.hi + a.lo;
}

}  // namespace sixshot::dd
