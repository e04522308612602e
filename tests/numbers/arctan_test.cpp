// The arc tangent: IEEE's special cases, and many millions of pairs of the kind the game's
// aimed fire makes, against the C library and against correctly rounded values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "numbers/trig.h"
#include "tests/numbers/bits.h"
#include "tests/numbers/game_pairs.h"
#include "tests/numbers/quad_reference.h"

namespace sixshot {
namespace {

using testing::Bits;

constexpr double kPi = 3.141592653589793;
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(ArcTan2, SpecialCases) {
  struct Case {
    double y;
    double x;
    double want;
  };
  const Case cases[] = {
      {0.0, 1.0, 0.0},
      {-0.0, 1.0, -0.0},
      {0.0, -1.0, kPi},
      {-0.0, -1.0, -kPi},
      {0.0, 0.0, 0.0},
      {-0.0, 0.0, -0.0},
      {0.0, -0.0, kPi},
      {-0.0, -0.0, -kPi},
      {5.0, 0.0, kPi / 2},
      {5.0, -0.0, kPi / 2},
      {-5.0, 0.0, -kPi / 2},
      {2.5, 2.5, kPi / 4},
      {-2.5, 2.5, -kPi / 4},
      {2.5, -2.5, 3 * kPi / 4},
      {-2.5, -2.5, -3 * kPi / 4},
      {kInf, kInf, kPi / 4},
      {kInf, -kInf, 3 * kPi / 4},
      {-kInf, 7.0, -kPi / 2},
      {7.0, kInf, 0.0},
      {-7.0, kInf, -0.0},
      {7.0, -kInf, kPi},
      {1e-300, 1e300, 0.0},
      {1e300, 1e-300, kPi / 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Bits(ArcTan2(c.y, c.x)), Bits(c.want)) << c.y << ", " << c.x;
    EXPECT_EQ(Bits(ArcTan2(c.y, c.x)), Bits(std::atan2(c.y, c.x))) << c.y << ", " << c.x;
  }
  EXPECT_TRUE(std::isnan(ArcTan2(std::nan(""), 1.0)));
  EXPECT_TRUE(std::isnan(ArcTan2(1.0, std::nan(""))));
}

// Many millions of pairs of the game's kind. Every one gives the aimed bullet the same
// heading as the C library's arc tangent; the arc tangent itself is the same to the bit
// except where the C library's is not correctly rounded (about one pair in a thousand),
// and there ours is the correctly rounded one, one ulp away.
TEST(ArcTan2, GamePairsAgreeWithTheCLibraryAndRoundCorrectly) {
#ifdef SIXSHOT_SANITIZED
  constexpr int64_t kPairs = 400000;
#else
  constexpr int64_t kPairs = 12000000;
#endif
  testing::GamePairs pairs(2024);
  int64_t c_library_off = 0;
  for (int64_t i = 0; i < kPairs; ++i) {
    double dy = 0.0;
    double dx = 0.0;
    pairs.Next(dy, dx);
    const double ours = ArcTan2(dy, dx);
    const double theirs = std::atan2(dy, dx);
    ASSERT_EQ(testing::AimedHeading(ours), testing::AimedHeading(theirs))
        << std::hexfloat << dy << ", " << dx;
    if (Bits(ours) == Bits(theirs)) continue;
    ++c_library_off;
    ASSERT_EQ(std::nextafter(theirs, ours), ours) << std::hexfloat << dy << ", " << dx;
    if (testing::kHaveQuadReference) {
      ASSERT_EQ(Bits(ours), Bits(testing::QuadArcTan2(dy, dx)))
          << std::hexfloat << dy << ", " << dx;
    }
  }
  RecordProperty("c_library_misrounded", static_cast<int>(c_library_off));
}

// A sample against the correctly rounded value directly, where ours and the C library's
// agree too (two independent answers that could both be wrong the same way).
TEST(ArcTan2, CorrectlyRoundedOnASample) {
  if (!testing::kHaveQuadReference) GTEST_SKIP() << "no 113-bit reference on this build";
  testing::GamePairs pairs(7);
  for (int i = 0; i < 200000; ++i) {
    double dy = 0.0;
    double dx = 0.0;
    pairs.Next(dy, dx);
    ASSERT_EQ(Bits(ArcTan2(dy, dx)), Bits(testing::QuadArcTan2(dy, dx)))
        << std::hexfloat << dy << ", " << dx;
  }
}

}  // namespace
}  // namespace sixshot
