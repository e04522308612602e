// The present pacer when the frames' cost jumps: ten seconds of ordinary
// frames, five of the busiest, then ordinary again, on the displays a player
// may have. A frame begins just early enough for its cost, so the first of the
// busiest frames is late, but from the next one on the frames begin early
// enough for the new cost, and once the frames are cheap again they begin late
// again, reading the keys as late as they can.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/pacing/frame_schedule.h"
#include "tests/platform/simulated_display.h"
#include "tests/support/case_names.h"

namespace sixshot::pacing {
namespace {

using testkit::PrintTo;

using namespace simulated;

constexpr int kBusyFrom = 600;
constexpr int kBusyTo = 900;
constexpr int64_t kRunNs = 30 * kSecondNs;

// Ordinary frames take 0.2 to 1.2 ms before they ask to present; the busiest
// 8 to 9 ms, as the busiest moments of play take on a software renderer.
constexpr int64_t kBusiestNs = 8 * kMsNs;
int64_t JumpingWorkNs(int frame, int64_t /*now*/) {
  const int64_t spread = (static_cast<int64_t>(frame) * 7'919 % 1'000) * 1'000;
  return (frame >= kBusyFrom && frame < kBusyTo ? kBusiestNs : 200'000) + spread;
}

struct JumpCase {
  const char* name;
  Display display;
  bool blank_paces;  // the blank paces the loop: a late frame misses its blank
  // A swap waits for a faster blank, holding the loop up to a blank: a late
  // frame's swap may then leave the next too little time, whatever the pacer.
  bool swaps_hold;
};

class PresentPacerCostJump : public testing::TestWithParam<JumpCase> {};

TEST_P(PresentPacerCostJump, IsLateOnceAndFollowsTheCost) {
  const JumpCase& c = GetParam();
  constexpr int kOffsets = 6;
  for (int i = 0; i < kOffsets; ++i) {
    const int64_t offset_ns = PeriodNs(c.display.hz) * i / kOffsets + 37'000;
    SCOPED_TRACE(testing::Message() << "first blank " << offset_ns / 1000 << " us in");
    const Timeline run = Simulate(c.display, JumpingWorkNs, kRunNs, kStartNs + offset_ns);
    ASSERT_GT(run.frames.size(), 1700u);
    EXPECT_EQ(run.blank_paces, c.blank_paces);

    // Where the blank paces, a late frame is one shown a blank after it should
    // have been; otherwise one that asked to be shown after it was due.
    FrameSchedule schedule;
    schedule.StartAt(kStartNs / 1000);
    schedule.Advance();
    int late = 0;
    int first_late = -1;
    bool last_late = false;
    int64_t last_done_ns = 0;  // the last frame's swap returned, or it was drawn
    for (size_t f = 0; f < run.frames.size(); ++f) {
      const Frame& frame = run.frames[f];
      const int64_t due_ns = schedule.due_us() * 1000;
      schedule.Advance();
      const bool held_up = frame.began_ns <= last_done_ns;  // it began with no sleep
      last_done_ns = frame.shown ? frame.swapped_ns : frame.drawn_ns;
      if (f < 120) continue;  // the pacer is still learning the display
      bool is_late = false;
      if (c.blank_paces) {
        is_late =
            frame.shown && run.frames[f - 1].shown && frame.blank - run.frames[f - 1].blank >= 2;
      } else {
        is_late = frame.drawn_ns > due_ns;
      }
      if (is_late && first_late < 0) first_late = static_cast<int>(f);
      late += is_late ? 1 : 0;
      if (!(c.swaps_hold && held_up)) {
        EXPECT_FALSE(is_late && last_late) << "frames " << f - 1 << " and " << f << " both late";
      }
      last_late = is_late;
    }
    EXPECT_EQ(first_late, kBusyFrom) << "the first late frame";
    if (!c.swaps_hold) {
      EXPECT_LE(late, 2) << "late frames";
    }

    // The lead follows the cost up from the frame after the first late one,
    // and down again within a few seconds of the last busiest frame.
    const int64_t before_us = run.frames[kBusyFrom - 1].lead_us;
    EXPECT_LT(before_us, 4'500) << "lead before the busiest frames";
    for (int f = kBusyFrom + 1; f < kBusyTo; ++f) {
      ASSERT_GE(run.frames[size_t(f)].lead_us, kBusiestNs / 1000) << "frame " << f;
    }
    EXPECT_LE(run.frames[kBusyTo + 240].lead_us, before_us + 500) << "lead four seconds after";
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Displays, PresentPacerCostJump, testing::Values(
  //       name                display: hz  vsync  hidden                         blank  holds
  JumpCase{"Blank60",          {60,    true,  Hidden::kNever, 0, 0, false}, true,  false},
  JumpCase{"Blank59_94",       {59.94, true,  Hidden::kNever, 0, 0, false}, true,  false},
  JumpCase{"Blank75",          {75,    true,  Hidden::kNever, 0, 0, false}, false, true},
  JumpCase{"Blank144",         {144,   true,  Hidden::kNever, 0, 0, false}, false, true},
  JumpCase{"NoVsyncOffered",   {60,    false, Hidden::kNever, 0, 0, false}, false, false},
  JumpCase{"VsyncNotHonoured", {0,     true,  Hidden::kNever, 0, 0, false}, false, false}),
  [](const testing::TestParamInfo<JumpCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace sixshot::pacing
