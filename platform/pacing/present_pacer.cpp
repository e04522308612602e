#include "platform/pacing/present_pacer.h"

#include <algorithm>

namespace sixshot::pacing {
namespace {

// Behind the schedule by more than a frame: the frame runs unshown so the game
// keeps its count. Behind by more than this: the game itself stalled, and the
// schedule starts over from now rather than racing through the frames it lost.
constexpr int64_t kStallUs = 3 * kFrameUs;
// While the blank paces, how far the schedule is ahead of the next blank may
// move a whole frame either way from where it was when the blank took over,
// before a frame is held back a blank or not shown: so the jitter of the
// 16/17/17 steps never tips a frame over, only the drift between the clocks.
constexpr int64_t kDriftUs = kFrameUs;

// A swap quicker than this did not wait for a blank. One of them and the blank
// is not pacing (the loop would race); eight while the schedule paces, then a
// swap that waits, and the window came back. A swap aimed at a blank that
// returns this long before it did not wait for it either; two in a row, since
// one may only mean that the last swap came back late after its blank.
constexpr int64_t kInstantSwapUs = 500;
constexpr int kInstantRunNoted = 8;
constexpr int kInstantRunAimed = 2;
// Longer than any blank of a working display: the window is hidden.
constexpr int64_t kLongSwapUs = 3 * kFrameUs;
// Vsync is tried again after a second, then after two, four and eight.
constexpr int64_t kFirstRetryUs = 1'000'000;
constexpr int64_t kLongestRetryUs = 8'000'000;

// The blank's period is averaged over this many intervals between swaps that
// each waited for a blank; between 57 and 63 Hz (a 59.94 Hz mode passes, 50
// and 75 Hz do not) it paces the loop.
constexpr int kMeasuredIntervals = 12;
constexpr int64_t kShortestPeriodUs = 15'870;
constexpr int64_t kLongestPeriodUs = 17'550;

int64_t FloorDiv(int64_t a, int64_t b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

}  // namespace

void PresentPacer::Start(int64_t now_us, bool vsync_offered) {
  vsync_offered_ = vsync_offered;
  vsync_ = vsync_offered;
  schedule_.StartAt(now_us);
  schedule_.Advance();
  first_frame_ = true;
  began_us_ = now_us;
  began_lead_us_ = cost_.lead_us();
  aimed_ = false;
  run_unshown_ = false;
  waited_ = false;
  have_last_end_ = false;
  blank_period_us_ = kFrameUs;
  instant_run_ = 0;
  swaps_were_instant_ = false;
  catching_up_ = false;
  retry_delay_us_ = kFirstRetryUs;
  mode_ = Mode::kSchedule;
  if (vsync_offered) TryBlankPacing();
}

PresentDecision PresentPacer::BeforeSwap(int64_t now_us) {
  if (vsync_offered_ && !vsync_ && now_us >= retry_us_) {
    vsync_ = true;
    TryBlankPacing();
  }
  PresentDecision decision{true, vsync_};
  const int64_t ahead = schedule_.due_us() - now_us;
  counts_ = true;
  // Caught up, or as many frames run unshown as the swap held up: a loop too
  // slow to catch up goes on showing frames.
  if (catching_up_ && (ahead >= -kFrameUs || held_up_frames_ <= 0)) catching_up_ = false;
  if (catching_up_) {
    decision.swap = false;
    --held_up_frames_;
  } else if (ahead < -kStallUs || (first_frame_ && ahead < -kFrameUs)) {
    // The first frame after the display opened is always shown: a screen that
    // presents once and waits (the prompt) must not stay unseen. What a stall
    // took is no frame's cost.
    schedule_.StartAt(now_us);
    need_centre_ = true;
    aimed_ = false;
    counts_ = false;
  } else if (mode_ == Mode::kBlank && have_last_end_) {
    if (run_unshown_) decision.swap = false;
  } else if (ahead < -kFrameUs) {
    decision.swap = false;
  }
  run_unshown_ = false;
  shown_due_us_ = schedule_.due_us();
  schedule_.Advance();
  first_frame_ = false;
  return decision;
}

void PresentPacer::AfterSwap(int64_t started_us, int64_t ended_us) {
  const int64_t duration = ended_us - started_us;
  // The frame's own time runs to its swap; what the swap takes then (a copy,
  // the wait for a blank) is the display's. Aimed at a blank, the frame was
  // late if a later blank showed it; else if it took longer than the lead it
  // began with (not if it began late because the last swap held the loop up,
  // nor while the blank paces with its period not yet measured).
  if (counts_ && !(vsync_ && duration >= kLongSwapUs)) {
    const int64_t cost = started_us - began_us_;
    bool late = false;
    if (aimed_) {
      late = ended_us > target_blank_us_ + blank_period_us_ / 2;
    } else if (mode_ == Mode::kSchedule) {
      late = started_us > shown_due_us_ && cost > began_lead_us_;
    }
    cost_.Note(cost, late);
  }
  if (vsync_) NoteBlockingSwap(duration, ended_us);
  last_end_us_ = ended_us;
  have_last_end_ = true;
}

int64_t PresentPacer::NextFrameAt(int64_t now_us) {
  aimed_ = false;
  waited_ = false;
  int64_t begin = now_us;
  if (catching_up_) {
    // The frames a long swap held up run one after another.
  } else if (mode_ == Mode::kBlank && have_last_end_) {
    begin = AimAtBlank(now_us);
  } else {
    begin = schedule_.due_us() - cost_.lead_us();
  }
  began_us_ = std::max(now_us, begin);
  began_lead_us_ = cost_.lead_us();
  return began_us_;
}

int64_t PresentPacer::AimAtBlank(int64_t now_us) {
  // The next blank, and how far the schedule is ahead of it.
  const int64_t since = now_us - last_end_us_;
  const int64_t periods = std::max<int64_t>(1, (since + blank_period_us_ - 1) / blank_period_us_);
  const int64_t next_blank = last_end_us_ + periods * blank_period_us_;
  const int64_t ahead = schedule_.due_us() - next_blank;
  const int64_t lead = blank_known_ ? cost_.lead_us() : 0;
  int64_t blanks_off = 0;
  if (need_centre_) {
    // The blank takes over where a frame is shown within half a blank of
    // when it is due, a blank later or a frame sooner if need be.
    blanks_off = FloorDiv(ahead + blank_period_us_ / 2, blank_period_us_);
    centre_us_ = ahead - blanks_off * blank_period_us_;
    need_centre_ = false;
  } else if (ahead < centre_us_ - kDriftUs) {
    blanks_off = -1;
  } else if (ahead > centre_us_ + kDriftUs) {
    blanks_off = 1;
  }
  // A frame runs unshown only where it and the next both fit before the blank;
  // otherwise (the busiest frames) the drift waits for cheaper ones.
  if (blanks_off < 0 && now_us + 2 * lead <= next_blank) run_unshown_ = true;
  // Past the next blank, so the next frame shows one blank later.
  const int64_t target = blanks_off > 0 ? next_blank + blank_period_us_ : next_blank;
  if (!blank_known_) {
    // Until the blank's period is measured the swaps pace the loop, each
    // frame beginning as soon as the last is shown.
    if (blanks_off <= 0) return now_us;
    waited_ = true;
    return next_blank;
  }
  target_blank_us_ = target;
  aimed_ = !run_unshown_;
  // A frame run unshown comes first, then the one shown: both begin in time.
  return target - (run_unshown_ ? 2 : 1) * lead;
}

void PresentPacer::WindowShown(int64_t now_us) {
  if (!vsync_offered_ || vsync_) return;
  retry_us_ = now_us;
  retry_delay_us_ = kFirstRetryUs;
}

void PresentPacer::TryBlankPacing() {
  mode_ = Mode::kBlank;
  blank_known_ = false;
  measured_us_ = 0;
  measured_blanks_ = 0;
  measured_intervals_ = 0;
  instant_run_ = 0;
  swaps_were_instant_ = false;
  // The last swap may not have ended on a blank.
  have_last_end_ = false;
  need_centre_ = true;
}

void PresentPacer::NoteBlockingSwap(int64_t duration_us, int64_t ended_us) {
  if (duration_us >= kLongSwapUs) {
    vsync_ = false;
    mode_ = Mode::kSchedule;
    catching_up_ = true;
    held_up_frames_ = duration_us / kFrameUs;
    retry_us_ = ended_us + retry_delay_us_;
    retry_delay_us_ = std::min(2 * retry_delay_us_, kLongestRetryUs);
    instant_run_ = 0;
    swaps_were_instant_ = false;
    return;
  }
  retry_delay_us_ = kFirstRetryUs;
  const bool instant =
      aimed_ ? ended_us < target_blank_us_ - kInstantSwapUs : duration_us < kInstantSwapUs;
  instant_run_ = instant ? instant_run_ + 1 : 0;

  if (mode_ == Mode::kSchedule) {
    if (instant_run_ >= kInstantRunNoted) {
      swaps_were_instant_ = true;
    } else if (instant_run_ == 0 && swaps_were_instant_) {
      TryBlankPacing();
    }
    return;
  }

  if (instant_run_ >= (aimed_ ? kInstantRunAimed : 1)) {
    mode_ = Mode::kSchedule;
    swaps_were_instant_ = true;
    return;
  }
  // A frame that waited for a blank whose period was not known yet may have
  // swapped anywhere between two blanks.
  if (instant_run_ > 0 || waited_ || !have_last_end_) return;

  // The swap ended a whole number of blanks after the last one.
  const int64_t interval = ended_us - last_end_us_;
  const int64_t blanks = (interval + kFrameUs / 4) / kFrameUs;
  if (blanks == 0) {
    // Blanks at 80 Hz or more.
    mode_ = Mode::kSchedule;
    return;
  }
  measured_us_ += interval;
  measured_blanks_ += static_cast<int>(blanks);
  if (++measured_intervals_ < kMeasuredIntervals) return;
  const int64_t period = measured_us_ / measured_blanks_;
  if (period < kShortestPeriodUs || period > kLongestPeriodUs) {
    mode_ = Mode::kSchedule;
  } else {
    blank_period_us_ = period;
    blank_known_ = true;
  }
  measured_us_ = 0;
  measured_blanks_ = 0;
  measured_intervals_ = 0;
}

}  // namespace sixshot::pacing
