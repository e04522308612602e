// Pairs (dy, dx) of the kind the game's aimed fire hands to the arc tangent: differences of
// two floats widened to double. The same seed gives the same pairs on every build (the
// generator and every conversion are spelled out here, none left to a library).
#pragma once

#include <cstdint>

namespace sixshot::testing {

class GamePairs {
 public:
  explicit GamePairs(uint64_t seed) : state_(seed) {}
  // The next pair: mostly on-screen positions (-100 to 740) on a fine grid, on whole and
  // quarter pixels, and now and then equal components, zeros of either sign, tiny values
  // such as a sideways bullet's -1.3e-16 and components of any size; both signs of each.
  void Next(double& dy, double& dx);

 private:
  uint64_t Bits();
  float Position();

  uint64_t state_;
};

// The heading the game gives an aimed bullet for an arc tangent in radians.
int32_t AimedHeading(double radians);

}  // namespace sixshot::testing
