// The millisecond schedule that paces presents to 60 a second: from the start,
// steps of 16, 17 and 17 ms, so every 60 presents take exactly 1000 ms. A
// present that comes late shows at once and the schedule restarts from then,
// so late frames are never made up by running faster afterwards.
#pragma once

#include <cstdint>

namespace sixshot::desktop {

class PacingSchedule {
 public:
  // The display opened at now_ms.
  void Start(int64_t now_ms);

  // A present is asked for at now_ms: returns when it should be shown (never
  // before now_ms) and moves the schedule on to the next present.
  int64_t NextShowTime(int64_t now_ms);

 private:
  int64_t due_ms_ = 0;
  int next_step_ = 0;
};

}  // namespace sixshot::desktop
