#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assetgen {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;

// Full scale (-1..1) to a signed 16-bit sample, clipped.
inline std::int16_t ToPcm16(double s) {
  return static_cast<std::int16_t>(std::clamp(std::lround(s * 32767.0), -32768l, 32767l));
}

}  // namespace assetgen
