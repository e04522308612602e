// Decides, frame by frame, when to show the picture and when to begin the next
// frame: 60 game frames a second as the 16/17/17 ms schedule counts them,
// whatever the display does, with each frame reading the keys as late as it
// can.
//
// A frame is shown as soon as it is drawn; the waiting comes before the next
// frame, whose logic reads the keys: it begins just early enough to be drawn
// and shown when it is due (or, where the blank paces the loop, at its blank).
// How early is learned from the frames' own cost (FrameCost). A frame that is
// late anyway is shown at once.
//
// With vertical sync a swap shows the frame at the display's next blank and
// returns then. When the blank runs close to 60 Hz it paces the loop itself, so
// the millisecond jitter of the schedule never pushes a frame past a blank; the
// schedule only counts. When the two clocks have drifted a whole frame apart,
// one frame is not shown (the blank runs slow) or is shown a blank later (the
// blank runs fast). A faster blank (75, 120, 144 Hz), or none, and the loop
// keeps to the schedule, each frame on a blank of its own.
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

#include "platform/pacing/frame_cost.h"
#include "platform/pacing/frame_schedule.h"

namespace sixshot::pacing {

// What to do with the frame just drawn: it is shown at once or not at all.
struct PresentDecision {
  bool swap;   // false: the frame is not shown, go on to the next
  bool vsync;  // the swap interval to have in effect for this swap
};

class PresentPacer {
 public:
  // The display opened at now_us, and the first frame begins; vsync_offered:
  // the driver accepted a swap interval of 1.
  void Start(int64_t now_us, bool vsync_offered);

  // A frame is drawn and ready at now_us.
  PresentDecision BeforeSwap(int64_t now_us);

  // The swap asked for by the last decision ran from started_us to ended_us.
  void AfterSwap(int64_t started_us, int64_t ended_us);

  // The frame is done with at now_us, shown or not: the time the next frame
  // is to begin (now_us or later).
  int64_t NextFrameAt(int64_t now_us);

  // The window was shown, restored or exposed: vsync is tried again at once if
  // a hidden window had it turned off.
  void WindowShown(int64_t now_us);

  // The blank paces the loop (for reports and tests).
  bool blank_paces() const { return mode_ == Mode::kBlank; }
  // How long before its showing a frame begins, as learned so far.
  int64_t lead_us() const { return cost_.lead_us(); }

 private:
  enum class Mode { kBlank, kSchedule };

  void TryBlankPacing();
  void NoteBlockingSwap(int64_t duration_us, int64_t ended_us);
  // While the blank paces: the blank the next frame is for, and when it begins.
  int64_t AimAtBlank(int64_t now_us);

  Mode mode_ = Mode::kSchedule;
  bool vsync_offered_ = false;
  bool vsync_ = false;

  // The schedule: when the frame being run is due.
  FrameSchedule schedule_;
  bool first_frame_ = false;  // no frame decided since Start

  // The frame being run: when it began and with what lead, when it is due to
  // be shown, whether its time counts (not a frame that restarted the
  // schedule), and where the blank paces, the blank it is for or that it is to
  // run unshown.
  FrameCost cost_;
  int64_t began_us_ = 0;
  int64_t began_lead_us_ = 0;
  int64_t shown_due_us_ = 0;
  bool counts_ = false;
  bool aimed_ = false;
  int64_t target_blank_us_ = 0;
  bool run_unshown_ = false;

  // The frame waited for a blank while the blank's period was still unknown;
  // when the last swap returned.
  bool waited_ = false;
  int64_t last_end_us_ = 0;
  bool have_last_end_ = false;

  // While the blank paces: how far the schedule was ahead of the next blank
  // when the blank took over; the drift from there is what counts.
  int64_t centre_us_ = 0;
  bool need_centre_ = false;

  // The blank's period (a 60th of a second until measured), whether it has
  // been measured since the blank took over, and the blanks and time counted
  // while it paces.
  int64_t blank_period_us_ = 0;
  bool blank_known_ = false;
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
