// aimed_headings: every aimed shot the game can fire, the heading from the game's arc tangent
// against the heading from the C library's. A gunship enters at x 150 to 460 with a heading
// of 160 to 200 and moves the same way every frame until it leaves; it fires at timer 8, 4 and
// 1 while its top edge is above the ship's, and the ship can stand on every multiple of 4
// from 140 to 468 across and 0 to 448 down. So the arc tangent's inputs are a finite set.
//
// The two arc tangents differ by one ulp at most (tests/numbers checks it), which moves the
// degrees by under 2e-13; only a shot whose degrees lie within 1e-9 of a whole number could
// get another heading, and each of those is worked out both ways. Prints the counts; exits 1
// if any heading differs.
//   aimed_headings [--every N]   (only every Nth gunship path, for a quicker look)
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "numbers/trig.h"

namespace {

int32_t Heading(double radians) {
  return static_cast<int32_t>(-(radians * sixshot::kDegreesPerRadian + 90.0));
}

}  // namespace

int main(int argc, char** argv) {
  int every = 1;
  if (argc == 3 && std::strcmp(argv[1], "--every") == 0) every = std::atoi(argv[2]);
  if (every < 1 || (argc != 1 && argc != 3)) {
    std::fprintf(stderr, "usage: aimed_headings [--every N]\n");
    return 2;
  }
  uint64_t paths = 0;
  uint64_t shots = 0;
  uint64_t near_whole = 0;
  uint64_t differing = 0;
  uint64_t path_number = 0;
  for (int32_t start_x = 150; start_x <= 460; ++start_x) {
    for (int32_t angle = 160; angle <= 200; ++angle) {
      if (path_number++ % static_cast<uint64_t>(every) != 0) continue;
      ++paths;
      float x = static_cast<float>(start_x);
      float y = -32.0f;
      int32_t timer = 50;
      const float speed = 1.7f;
      for (;;) {
        y = static_cast<float>(static_cast<double>(y) -
                               sixshot::CosDegrees(angle) * static_cast<double>(speed));
        x = static_cast<float>(static_cast<double>(x) -
                               sixshot::SinDegrees(angle) * static_cast<double>(speed));
        --timer;
        if (timer == 1 || timer == 4 || timer == 8) {
          for (int32_t py = 0; py <= 448; py += 4) {
            const float player_y = static_cast<float>(py);
            if (!(y < player_y)) continue;
            const double dy = static_cast<double>(player_y) - static_cast<double>(y);
            for (int32_t px = 140; px <= 468; px += 4) {
              const double dx =
                  static_cast<double>(static_cast<float>(px)) - static_cast<double>(x);
              ++shots;
              const double theirs = std::atan2(dy, dx);
              const double degrees = theirs * sixshot::kDegreesPerRadian + 90.0;
              if (std::fabs(degrees - std::nearbyint(degrees)) > 1e-9) continue;
              ++near_whole;
              if (Heading(sixshot::ArcTan2(dy, dx)) != Heading(theirs)) {
                ++differing;
                std::printf("differs: gunship from x %d heading %d at (%a, %a), ship at (%d, %d)\n",
                            start_x, angle, static_cast<double>(x), static_cast<double>(y), px, py);
              }
            }
          }
        }
        if (timer == 1) timer = 50;
        if (x < 108.0f || x > 500.0f || y > 480.0f || y < -32.0f) break;
      }
    }
  }
  std::printf("%" PRIu64 " gunship paths, %" PRIu64 " aimed shots, %" PRIu64
              " with degrees within 1e-9 of a whole number, %" PRIu64 " with another heading\n",
              paths, shots, near_whole, differing);
  return differing == 0 ? 0 : 1;
}
