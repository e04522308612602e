#include "tests/numbers/game_pairs.h"

#include <cstring>

#include "numbers/trig.h"

namespace sixshot::testing {

uint64_t GamePairs::Bits() {
  // splitmix64
  uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

float GamePairs::Position() {
  const uint64_t b = Bits();
  const double unit = static_cast<double>(b >> 40) / 16777216.0;  // 24 bits, exact
  switch (b & 3) {
    case 0:  // a whole pixel
      return static_cast<float>(-100 + static_cast<int32_t>(unit * 841.0));
    case 1:  // a quarter pixel
      return static_cast<float>(-100.0 +
                                static_cast<double>(static_cast<int32_t>(unit * 3361.0)) / 4.0);
    default:  // any float on the screen
      return static_cast<float>(-100.0 + unit * 840.0);
  }
}

void GamePairs::Next(double& dy, double& dx) {
  const float ay = Position();
  const float by = Position();
  const float ax = Position();
  const float bx = Position();
  dy = static_cast<double>(ay) - static_cast<double>(by);
  dx = static_cast<double>(ax) - static_cast<double>(bx);
  const uint64_t b = Bits();
  switch (b % 32) {
    case 0:  // equal components
      dx = dy;
      break;
    case 1:
      dx = -dy;
      break;
    case 2:  // one component zero, of either sign
      dy = (b & 64) ? -0.0 : 0.0;
      break;
    case 3:
      dx = (b & 64) ? -0.0 : 0.0;
      break;
    case 4: {  // a coordinate moved by cos 90 degrees times a bullet speed, against zero
      const float tiny =
          static_cast<float>(-6.123233995736766e-17 * static_cast<double>(1 + (b >> 8) % 3));
      if (b & 64) {
        dy = static_cast<double>(tiny);
      } else {
        dx = static_cast<double>(tiny);
      }
      break;
    }
    case 5: {  // a component of any size, from 2^-149 (the least float) up to 2^127
      uint32_t f = static_cast<uint32_t>(b >> 32) & 0x7effffffu;
      float any = 0.0f;
      std::memcpy(&any, &f, sizeof any);
      if (b & 64) {
        dy = static_cast<double>(any);
      } else {
        dx = static_cast<double>(any);
      }
      break;
    }
    default:
      break;
  }
  if (b & 128) dy = -dy;
  if (b & 256) dx = -dx;
}

int32_t AimedHeading(double radians) {
  return static_cast<int32_t>(-(radians * kDegreesPerRadian + 90.0));
}

}  // namespace sixshot::testing
