// Sine and cosine of whole degrees: the table against the C library, everything else against
// correctly rounded values.
#include "numbers/trig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "tests/numbers/bits.h"
#include "tests/numbers/quad_reference.h"

namespace sixshot {
namespace {

using testing::Bits;

double Radians(int64_t degrees) {
  return static_cast<double>(degrees) * kRadiansPerDegree;
}

// Every heading the rules can produce moves by exactly the C library's values: the game has
// always done so, and the model in tests/model does too.
TEST(TrigTable, EveryHeadingOfTheGameEqualsTheCLibrary) {
  for (int32_t d = kTableLowestDegrees; d <= kTableHighestDegrees; ++d) {
    ASSERT_EQ(Bits(SinDegrees(d)), Bits(std::sin(Radians(d)))) << "sin " << d;
    ASSERT_EQ(Bits(CosDegrees(d)), Bits(std::cos(Radians(d)))) << "cos " << d;
  }
}

// Headings the rules produce, spot-checked against the values the motion rules rely on.
TEST(TrigTable, ExactHeadings) {
  struct Case {
    int32_t degrees;
    double sine;
    double cosine;
  };
  const Case cases[] = {
      {0, 0.0, 1.0},
      {90, 1.0, 6.123233995736766e-17},     // cos 90 is the rounded argument's, not zero
      {180, 1.2246467991473532e-16, -1.0},  // and so is sin 180
      {270, -1.0, -1.8369701987210297e-16},
      {-180, -1.2246467991473532e-16, -1.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SinDegrees(c.degrees), c.sine) << c.degrees;
    EXPECT_EQ(CosDegrees(c.degrees), c.cosine) << c.degrees;
  }
}

// Outside the table the values are worked out, correctly rounded: over a wide band of
// headings and a sample of every int32, including the extremes.
TEST(TrigComputed, CorrectlyRoundedOverAWideBandAndASampleOfInt32) {
  if (!testing::kHaveQuadReference) GTEST_SKIP() << "no 113-bit reference on this build";
  int64_t c_library_off = 0;
  auto check = [&](int64_t d) {
    const int32_t degrees = static_cast<int32_t>(d);
    const double x = Radians(d);
    const double want_sin = testing::QuadSin(x);
    const double want_cos = testing::QuadCos(x);
    ASSERT_EQ(Bits(ComputeSinDegrees(degrees)), Bits(want_sin)) << "sin " << d;
    ASSERT_EQ(Bits(ComputeCosDegrees(degrees)), Bits(want_cos)) << "cos " << d;
    if (degrees < kTableLowestDegrees || degrees > kTableHighestDegrees) {
      ASSERT_EQ(Bits(SinDegrees(degrees)), Bits(want_sin)) << "sin " << d;
      ASSERT_EQ(Bits(CosDegrees(degrees)), Bits(want_cos)) << "cos " << d;
    }
    c_library_off += (std::sin(x) != want_sin) + (std::cos(x) != want_cos);
  };
  for (int64_t d = -100000; d <= 100000; ++d) check(d);
  constexpr int64_t kLowest = std::numeric_limits<int32_t>::min();
  constexpr int64_t kHighest = std::numeric_limits<int32_t>::max();
  for (int64_t d = kLowest; d <= kHighest; d += 21473) check(d);
  for (int64_t d = kHighest - 1000; d <= kHighest; ++d) check(d);
  for (int64_t d = kLowest; d <= kLowest + 1000; ++d) check(d);
  // The C library is off by an ulp on a few hundred of these; not a fault of ours.
  RecordProperty("c_library_misrounded", static_cast<int>(c_library_off));
}

// Where the C library's last bit is not the correctly rounded one inside the table, the
// table keeps the C library's and the computed value is one ulp away.
TEST(TrigComputed, TableAndComputedValuesAreWithinAnUlp) {
  for (int32_t d = kTableLowestDegrees; d <= kTableHighestDegrees; ++d) {
    EXPECT_LE(std::fabs(SinDegrees(d) - ComputeSinDegrees(d)),
              std::nextafter(std::fabs(SinDegrees(d)), 2.0) - std::fabs(SinDegrees(d)))
        << "sin " << d;
    EXPECT_LE(std::fabs(CosDegrees(d) - ComputeCosDegrees(d)),
              std::nextafter(std::fabs(CosDegrees(d)), 2.0) - std::fabs(CosDegrees(d)))
        << "cos " << d;
  }
}

}  // namespace
}  // namespace sixshot
