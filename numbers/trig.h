// The game's own sine, cosine and arc tangent: the same code and the same table, and so the
// same bits, on every build, whatever the system's maths library does. The reference is the
// C library of the Linux build (glibc), which the game has always used and the model in
// tests/model uses: the table holds its sines and cosines of every heading the rules can
// produce. Everything else is worked out here to the double nearest to the exact value
// (correctly rounded), which is glibc's answer nearly always but not always: its last bit
// is off now and then, also on a few of the table's headings.
#pragma once

#include <cstdint>

namespace sixshot {

// Degrees to radians and back, as the game has always converted them.
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;

// sin and cos of the double nearest to degrees * kRadiansPerDegree: from the table for the
// headings the game can produce, correctly rounded for any other int32.
double SinDegrees(int32_t degrees);
double CosDegrees(int32_t degrees);

// The correctly rounded values, for every int32 (the fallback outside the table).
double ComputeSinDegrees(int32_t degrees);
double ComputeCosDegrees(int32_t degrees);

// The angle of the point (x, y) from the positive x axis, in radians from -pi to pi,
// correctly rounded, with the signs of zeros and the infinities as IEEE 754 defines atan2.
// NaN in, NaN out.
double ArcTan2(double y, double x);

// The headings the game's rules can produce, which the table covers: aimed fire from
// -270 to 90 (the arc tangent's -180..180 degrees turned by a quarter and negated), the
// crosser's spiral from 0 to 708 (12 times its timer of 0 to 59), and everything else (ring
// bursts, spawn headings, pickups, particles) within 0 to 359.
constexpr int32_t kTableLowestDegrees = -270;
constexpr int32_t kTableHighestDegrees = 708;

}  // namespace sixshot
