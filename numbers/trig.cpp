#include "numbers/trig.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <iterator>

#include "numbers/double_double.h"
#include "numbers/trig_constants.h"

namespace sixshot {
namespace {

using dd::DoubleDouble;
namespace k = trig_constants;

// x - n * pi/2 exactly (to far more bits than a double-double holds), for the whole number
// n nearest to x * 2/pi, and n. Each product of n with a piece of pi/2 is exact, and the
// terms are added into an expansion of doubles that keeps the sum exact; its terms do not
// overlap, so adding them from the smallest up loses nothing a double-double can hold.
// Good for |x| below 2^26, which covers every int32 heading in radians.
DoubleDouble Reduce(double x, int64_t& quadrant) {
  constexpr double kTwoOverPi = 0.6366197723675814;
  const double n = std::nearbyint(x * kTwoOverPi);
  quadrant = static_cast<int64_t>(n);
  std::array<double, std::size(k::kHalfPiPieces) + 1> expansion{};
  size_t size = 0;
  expansion[size++] = x;
  for (const double piece : k::kHalfPiPieces) {
    double carry = -n * piece;
    for (size_t i = 0; i < size; ++i) {
      const DoubleDouble s = dd::TwoSum(expansion[i], carry);
      expansion[i] = s.lo;
      carry = s.hi;
    }
    expansion[size++] = carry;
  }
  DoubleDouble r{0.0, 0.0};
  for (const double term : expansion) r = dd::Add(r, {term, 0.0});
  return r;
}

// sin and cos of x for |x| below 2^26, each to about 2^-100 of its size.
void SinCos(double x, DoubleDouble& sine, DoubleDouble& cosine) {
  int64_t quadrant = 0;
  const DoubleDouble r = Reduce(x, quadrant);
  const DoubleDouble square = dd::Multiply(r, r);
  const DoubleDouble s = dd::Multiply(r, dd::Polynomial(k::kSineSeries, square));
  const DoubleDouble c = dd::Polynomial(k::kCosineSeries, square);
  switch (quadrant & 3) {
    case 0:
      sine = s;
      cosine = c;
      break;
    case 1:
      sine = c;
      cosine = dd::Negate(s);
      break;
    case 2:
      sine = dd::Negate(s);
      cosine = dd::Negate(c);
      break;
    default:
      sine = dd::Negate(c);
      cosine = s;
      break;
  }
}

double Radians(int32_t degrees) {
  return static_cast<double>(degrees) * kRadiansPerDegree;
}

// The headings the rules can produce, with the values the reference build's C library gives
// for them: there its last bit and the correctly rounded one differ on a few (sin 297 and
// 351, cos 681), and the game has always moved by the C library's.
struct SinCosPair {
  double sine;
  double cosine;
};
constexpr SinCosPair kTable[] = {
#include "numbers/trig_table.inc"
};
static_assert(sizeof kTable / sizeof kTable[0] ==
              static_cast<size_t>(kTableHighestDegrees - kTableLowestDegrees + 1));

bool InTable(int32_t degrees) {
  return degrees >= kTableLowestDegrees && degrees <= kTableHighestDegrees;
}

size_t Index(int32_t degrees) {
  return static_cast<size_t>(degrees - kTableLowestDegrees);
}

}  // namespace

double ComputeSinDegrees(int32_t degrees) {
  DoubleDouble s{};
  DoubleDouble c{};
  SinCos(Radians(degrees), s, c);
  return dd::Round(s);
}

double ComputeCosDegrees(int32_t degrees) {
  DoubleDouble s{};
  DoubleDouble c{};
  SinCos(Radians(degrees), s, c);
  return dd::Round(c);
}

double SinDegrees(int32_t degrees) {
  return InTable(degrees) ? kTable[Index(degrees)].sine : ComputeSinDegrees(degrees);
}

double CosDegrees(int32_t degrees) {
  return InTable(degrees) ? kTable[Index(degrees)].cosine : ComputeCosDegrees(degrees);
}

}  // namespace sixshot
