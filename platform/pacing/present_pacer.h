// Decides, frame by frame, when to show the picture: 60 game frames a second
// as the 16/17/17 ms schedule counts them, whatever the display does.
//
// With vertical sync a swap shows the frame at the display's next blank and
// returns then. When the blank runs close to 60 Hz it paces the loop itself
// (no sleeping), so the millisecond jitter of the schedule never pushes a frame
// past a blank; the schedule only counts. When the two clocks have drifted a
// whole frame apart, one frame is not shown (the blank runs slow) or is shown a
// blank later (the blank runs fast). A faster blank (75, 120, 144 Hz), or none,
// and the loop sleeps to the schedule, each frame on a blank of its own.
//
// Swaps that return at once (a minimised window, vsync not honoured) leave the
// pace to the schedule. A swap that blocks far longer than any blank (a hidden
// window) turns vsync off; the frames it held up run without being shown (no
// more than it held up, so a loop too slow to catch up still shows frames), and
// vsync is tried again later. Lateness under a frame is not late; a game stall
// of several frames restarts the schedule, so late frames are not made up.
//
// No clock of its own: every time is given by the caller, in microseconds.
#pragma once

#include <cstdint>

namespace sixshot::pacing {

// What to do with the frame just drawn.
struct PresentDecision {
  int64_t wait_until_us;  // sleep until then before swapping (no sleep if past)
  bool swap;              // false: the frame is not shown, go on to the next
  bool vsync;             // the swap interval to have in effect for this swap
};

class PresentPacer {
 public:
  // The display opened at now_us; vsync_offered: the driver accepted a swap
  // interval of 1.
  void Start(int64_t now_us, bool vsync_offered);

  // A frame is drawn and ready at now_us.
  PresentDecision BeforeSwap(int64_t now_us);

  // The swap asked for by the last decision ran from started_us to ended_us.
  void AfterSwap(int64_t started_us, int64_t ended_us);

  // The window was shown, restored or exposed: vsync is tried again at once if
  // a hidden window had it turned off.
  void WindowShown(int64_t now_us);

  // The blank paces the loop (for reports and tests).
  bool blank_paces() const { return mode_ == Mode::kBlank; }

 private:
  enum class Mode { kBlank, kSchedule };

  void AdvanceSchedule();
  void TryBlankPacing();
  void NoteBlockingSwap(int64_t duration_us, int64_t ended_us);

  Mode mode_ = Mode::kSchedule;
  bool vsync_offered_ = false;
  bool vsync_ = false;

  // The schedule: when the frame being decided is due, and the next step.
  int64_t due_us_ = 0;
  int step_ = 0;
  bool first_frame_ = false;  // no frame decided since Start

  // The last decision slept before its swap; when the last swap returned.
  bool waited_ = false;
  int64_t last_end_us_ = 0;
  bool have_last_end_ = false;

  // While the blank paces: how far the schedule was ahead of the next blank
  // when the blank took over; the drift from there is what counts.
  int64_t centre_us_ = 0;
  bool need_centre_ = false;

  // The blank's period (a 60th of a second until measured), and the blanks
  // and time counted while it paces.
  int64_t blank_period_us_ = 0;
  int64_t measured_us_ = 0;
  int measured_blanks_ = 0;
  int measured_intervals_ = 0;

  // Swaps that returned at once, in a row.
  int instant_run_ = 0;
  bool swaps_were_instant_ = false;

  // A swap blocked long: the frames it held up run unshown, and vsync, off
  // meanwhile, is tried again at retry_us_.
  bool catching_up_ = false;
  int64_t held_up_frames_ = 0;  // frames left to run unshown
  int64_t retry_us_ = 0;
  int64_t retry_delay_us_ = 0;
};

}  // namespace sixshot::pacing
