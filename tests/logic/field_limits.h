// The play field's limits as every mover meets them: 108 to 500 across and
// -32 to 480 down, ends included. A mover that ends its move on a limit stays;
// one past it is drawn once at its new place, then removed. The shots' and
// the actors' tests both walk this table, each with a mover of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sixshot::testkit {

struct FieldMove {
  std::string name;
  float x, y, speed;
  int32_t angle;
  float want_x, want_y;
  bool stays;
};

inline const std::vector<FieldMove> kFieldLimits = {
    {"OnTheLeftLimit", 110, 200, 2.0f, 90, 108, 200, true},
    {"PastTheLeftLimit", 109, 200, 2.0f, 90, 107, 200, false},
    {"OnTheRightLimit", 498, 200, 2.0f, 270, 500, 200, true},
    {"PastTheRightLimit", 499, 200, 2.0f, 270, 501, 200, false},
    {"OnTheBottomLimit", 300, 478, 2.0f, 180, 300, 480, true},
    {"PastTheBottomLimit", 300, 479, 2.0f, 180, 300, 481, false},
    {"OnTheTopLimit", 300, -30, 2.0f, 0, 300, -32, true},
    {"PastTheTopLimit", 300, -31, 2.0f, 0, 300, -33, false},
};

}  // namespace sixshot::testkit
