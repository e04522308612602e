// Pacing presents to 60 a second. A full-screen display whose swaps are found
// to wait for a 60 Hz refresh paces itself; any other display keeps the
// millisecond schedule, sleeping before each swap until the frame is due. No
// window system here: the platform shows the frames the vsync probe times.
#pragma once

#include <functional>

#include "platform/desktop/pacing_schedule.h"

namespace sixshot::desktop {

class FramePacer {
 public:
  // Unpaced only for measuring how fast frames can be drawn.
  explicit FramePacer(bool paced) : paced_(paced) {}

  // Vsync is on: times the swaps of show_frame (one black frame shown, its
  // swap returned) until the verdict is in. Returns whether the swaps pace at 60.
  bool ProbeVsync(const std::function<void()>& show_frame);
  // Forgets the last verdict: the schedule paces until a probe finds otherwise.
  void ForgetVsync() { vsync_paced_ = false; }
  // The display opened: the schedule starts now.
  void Start();
  // Just before a swap: sleeps until the frame is due when the swaps do not pace.
  void WaitForShowTime();

  bool paced() const { return paced_; }
  bool vsync_paced() const { return vsync_paced_; }

 private:
  bool paced_;
  bool vsync_paced_ = false;
  PacingSchedule schedule_;
};

}  // namespace sixshot::desktop
