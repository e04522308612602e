/*
 * Pins down the game's random generator: a step that multiplies by 48271 modulo 2^31 - 1 starting
 * from 4660, a unit value built from two consecutive states, and RandomInt, which takes its bounds
 * in either order and advances the state by two steps on every call. Spawning replays these draws,
 * so a change to the formula or to the step count would shift every later entry. Each test builds
 * fresh Random objects and reads RandomState directly after its calls.
 */
#include "numbers/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/case_names.h"

namespace sixshot {
namespace {

using testkit::PrintTo;

// The states a fresh generator steps through, from 4660.
constexpr std::array<int32_t, 10> kFirstStates = {224942860,  539475828,  650989866,  1951098782,
                                                  1446483090, 2049422479, 1690801107, 1544231762,
                                                  306512485,  1649319252};

// The modulus 2^31 - 1; the range checks below hold every state between 1 and kModulus - 1.
constexpr int32_t kModulus = 2147483647;

TEST(RandomTest, StartsAt4660AndStepsThroughTheKnownStates) {
  Random rng;
  EXPECT_EQ(rng.RandomState, 4660);
  for (int32_t expected : kFirstStates) {
    EXPECT_EQ(rng.NextState(), expected);
    EXPECT_EQ(rng.RandomState, expected);
  }
}

// Schrage's decomposition must agree with the plain 64-bit product everywhere,
// above all at the ends of the range where a 32-bit product would overflow.
TEST(RandomTest, StepEqualsTheProductModuloTwoToTheThirtyOneMinusOne) {
  // Besides small seeds, these include the multiplier itself, values around the middle of the
  // range and the two largest states, where 48271 * s needs more than 32 bits.
  const std::vector<int32_t> states = {1,          2,    44487,      44488,      44489,
                                       48271,      3399, 1073741823, 1073741824, 2147483645,
                                       2147483646, 4660, 224942860,  16807,      987654321};
  for (int32_t s : states) {
    Random rng;
    rng.RandomState = s;
    // A 64-bit product cannot overflow here, since 48271 times a state below 2^31 stays below
    // 2^47.
    const int64_t expected = (int64_t{48271} * s) % kModulus;
    EXPECT_EQ(rng.NextState(), expected) << "from state " << s;
    EXPECT_GE(rng.RandomState, 1);
    EXPECT_LE(rng.RandomState, kModulus - 1);
  }
}

TEST(RandomTest, FirstUnitIsBuiltFromTheFirstTwoStates) {
  Random rng;
  const double r = rng.RandomUnit();
  // u = 224942860 & 0x1FFFFFFC, v = 539475828 & 0x1FFFFFF8.
  EXPECT_EQ(224942860 & 0x1FFFFFFC, 224942860);
  EXPECT_EQ(539475828 & 0x1FFFFFF8, 2604912);
  // The masked first state is at most 536870908 and the scaled second part is below 4, so the sum
  // stays under 536870912 and the quotient stays below one.
  EXPECT_EQ(r, 0.4189887270692887);
  EXPECT_EQ(r, (224942860.0 + 2604912.0 / 134217728.0) / 536870912.0);
  EXPECT_EQ(rng.RandomState, kFirstStates[1]);
}

TEST(RandomTest, UnitStaysBelowOneAndAtOrAboveZero) {
  Random rng;
  for (int i = 0; i < 20000; ++i) {
    const double r = rng.RandomUnit();
    ASSERT_GE(r, 0.0);
    ASSERT_LT(r, 1.0);
  }
}

struct IntSequence {
  const char* name;
  int32_t a;
  int32_t b;
  std::vector<int32_t> values;
};
class RandomIntSequenceTest : public ::testing::TestWithParam<IntSequence> {};

// The same value list serves a, b and b, a, showing that the bounds are put in order before use; a
// range of one value returns that value every time.
TEST_P(RandomIntSequenceTest, FreshGeneratorGivesTheKnownValues) {
  const IntSequence& c = GetParam();
  Random rng;
  for (size_t i = 0; i < c.values.size(); ++i) {
    EXPECT_EQ(rng.RandomInt(c.a, c.b), c.values[i]) << "call " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(
    KnownRuns, RandomIntSequenceTest,
    ::testing::Values(IntSequence{"FourToOne", 4, 1, {2, 1, 3, 1, 3}},
                      IntSequence{"OneToFour", 1, 4, {2, 1, 3, 1, 3}},
                      IntSequence{"MinusTwoToTwo", -2, 2, {0, -1, 1, -2, 0, -2, 1, -1, 0, 0}},
                      IntSequence{"TwoToMinusTwo", 2, -2, {0, -1, 1, -2, 0, -2, 1, -1, 0, 0}},
                      IntSequence{"ThreeToThree", 3, 3, {3, 3, 3, 3, 3}}),
    [](const ::testing::TestParamInfo<IntSequence>& info) { return info.param.name; });

// Even with nothing to choose, each call advances two states, so after call k the state is entry
// 2k - 1 of kFirstStates.
TEST(RandomTest, EqualBoundsStillTakeTwoSteps) {
  Random rng;
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(rng.RandomInt(3, 3), 3);
    EXPECT_EQ(rng.RandomState, kFirstStates[2 * k - 1]) << "after call " << k;
  }
  EXPECT_EQ(rng.RandomState, 1649319252);
}

// Whatever its bounds, the k-th call works on states 2k-1 and 2k: the spawn
// test, the pattern and the entry draws all keep the sequence in step.
TEST(RandomTest, EveryCallTakesExactlyTwoSteps) {
  // Wide, narrow, single-value and negative ranges alike. After each call the state is compared
  // with the fresh sequence while the table lasts, then with a generator stepped 2k times by hand.
  const std::vector<std::array<int32_t, 2>> bounds = {
      {98, 1}, {1, 1}, {0, 1}, {-101, 1}, {150, 460}, {359, 1}, {28, 44}, {-1000000, 1000000}};
  Random rng;
  int k = 0;
  for (const auto& [a, b] : bounds) {
    rng.RandomInt(a, b);
    ++k;
    if (2 * k <= static_cast<int>(kFirstStates.size())) {
      EXPECT_EQ(rng.RandomState, kFirstStates[2 * k - 1]) << a << ", " << b;
    }
  }
  Random stepped;
  for (int i = 0; i < 2 * k; ++i) stepped.NextState();
  EXPECT_EQ(rng.RandomState, stepped.RandomState);
}

struct Range {
  int32_t a;
  int32_t b;
};
void PrintTo(const Range& r, std::ostream* out) {
  *out << testkit::NumberName(r.a) << "To" << testkit::NumberName(r.b);
}

class RandomIntRangeTest : public ::testing::TestWithParam<Range> {};

// Each value of the range comes out, nothing outside it does, and swapping the
// bounds changes nothing from the same state.
TEST_P(RandomIntRangeTest, CoversTheWholeRangeInEitherOrder) {
  const auto [a, b] = GetParam();
  const int32_t lo = std::min(a, b);
  const int32_t hi = std::max(a, b);
  // One counter per value from lo to hi; with 200 draws per value, every value is expected to turn
  // up.
  std::vector<int> seen(static_cast<size_t>(hi - lo + 1), 0);
  Random forward;
  Random backward;
  for (int i = 0; i < 200 * static_cast<int>(seen.size()); ++i) {
    const int32_t v = forward.RandomInt(a, b);
    // The second generator draws with the bounds swapped from its own fresh start; both advance
    // alike, so equality on every call shows that bound order never changes the value.
    ASSERT_EQ(backward.RandomInt(b, a), v);
    ASSERT_GE(v, lo);
    ASSERT_LE(v, hi);
    ++seen[static_cast<size_t>(v - lo)];
  }
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_GT(seen[i], 0) << "value " << lo + int(i);
}

INSTANTIATE_TEST_SUITE_P(GameRanges, RandomIntRangeTest,
                         ::testing::Values(Range{0, 1}, Range{1, 0}, Range{-1, 1}, Range{3, 1},
                                           Range{4, 1}, Range{10, 1}, Range{-101, 1},
                                           Range{160, 200}, Range{28, 44}),
                         ::testing::PrintToStringParamName());

TEST(RandomTest, TwoGeneratorsMakingTheSameCallsAgree) {
  Random one;
  Random two;
  for (int i = 0; i < 1000; ++i) {
    // The bounds vary from call to call and include a > b and a == b, yet two generators with the
    // same history keep giving equal values.
    const int32_t a = i % 7 - 3;
    const int32_t b = i % 11;
    ASSERT_EQ(one.RandomInt(a, b), two.RandomInt(a, b)) << "call " << i;
  }
}

}  // namespace
}  // namespace sixshot
