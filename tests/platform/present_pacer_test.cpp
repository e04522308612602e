// The present pacer against a simulated display on a fake clock: a minute of
// game frames per case, counting the frames run, which frame each blank
// showed, and how long after a frame read the keys it was shown.
#include "platform/pacing/present_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "tests/platform/simulated_display.h"
#include "tests/support/case_names.h"

namespace sixshot::pacing {
namespace {

using testkit::PrintTo;

using namespace simulated;

constexpr int64_t kRunNs = 60 * kSecondNs;

struct Case {
  const char* name;
  double hz;  // the display's vertical blank; 0: swaps never wait for one
  bool vsync_offered;
  Hidden hidden;
  double hidden_from_s;
  double hidden_to_s;
  bool told_shown;          // the platform hears when the window is back
  int slow_every;           // every so many frames the game takes 25 ms (0: never)
  double stall_at_s;        // one game frame takes 200 ms then (0: never)
  int frames;               // game frames in the minute, give or take two
  bool steady;              // the game's lead on the clock varies by under 2.5 frames,
                            // and no present holds it up for long
  bool even;                // from the second second, no two swaps return further apart
                            // than 16 or 17 ms rounded to the blank
  double shown_from_s;      // blanks are checked from then on (0: not checked)
  int max_repeats;          // blanks showing no new frame (-1: any number)
  int max_drops;            // frames never shown (-1: any number)
  int vsync_at_end;         // 1 on, 0 off, -1 either
  int blank_at_end;         // the blank paces at the end: 1 yes, 0 no, -1 either
  double read_to_shown_ms;  // from the second second, the median time from a frame's
                            // start (where it reads the keys) to its showing is at
                            // most this (0: not checked)
};
struct Outcome {
  int frames = 0;
  // From the second second, how many frames the game is ahead of the clock.
  double least_ahead = 1e9;
  double most_ahead = -1e9;
  // From asking to present to the next frame's start, less that frame's own
  // wait (a step, less how early it begins): how long presenting held the game.
  int64_t longest_hold_ns = 0;
  int long_presents = 0;  // over 100 ms to the next frame's start: a hidden window's swap
  // Between the returns of swaps, from the second second.
  int64_t shortest_swap_interval_ns = std::numeric_limits<int64_t>::max();
  int64_t longest_swap_interval_ns = 0;
  int repeats = 0;
  int drops = 0;
  bool vsync = false;
  bool blank_paces = false;
  double median_read_to_shown_ms = 0;
};

// The game's own time for a frame, before it asks to present: 0.2 to 1.2 ms,
// and the slow frames and the stall a case asks for.
constexpr int64_t kWorkSpreadNs = 1'000'000;
int64_t OrdinaryWorkNs(int frame) {
  return 200'000 + (static_cast<int64_t>(frame) * 7'919 % 1'000) * 1'000;
}

Work CaseWork(const Case& c) {
  return [&c, stalled = false](int frame, int64_t now) mutable -> int64_t {
    if (c.stall_at_s > 0 && !stalled && now >= kStartNs + Seconds(c.stall_at_s)) {
      stalled = true;
      return 200 * kMsNs;
    }
    if (c.slow_every > 0 && frame % c.slow_every == c.slow_every - 1) return 25 * kMsNs;
    return OrdinaryWorkNs(frame);
  };
}

Display CaseDisplay(const Case& c) {
  return {c.hz, c.vsync_offered, c.hidden, c.hidden_from_s, c.hidden_to_s, c.told_shown};
}

Outcome Measure(const Case& c, const Timeline& run) {
  Outcome outcome;
  outcome.frames = static_cast<int>(run.frames.size());
  outcome.blank_paces = run.blank_paces;
  if (!run.frames.empty()) outcome.vsync = run.frames.back().vsync;
  int64_t last_swap_ns = 0;
  const Frame* last_on_blank = nullptr;
  int last_on_blank_index = 0;
  std::vector<double> read_to_shown;
  const int64_t shown_from_ns = kStartNs + Seconds(c.shown_from_s);
  for (size_t i = 0; i < run.frames.size(); ++i) {
    const Frame& f = run.frames[i];
    const double ahead =
        static_cast<double>(i + 1) - static_cast<double>(f.drawn_ns - kStartNs) * 60.0 / kSecondNs;
    if (f.drawn_ns >= kStartNs + kSecondNs) {
      outcome.least_ahead = std::min(outcome.least_ahead, ahead);
      outcome.most_ahead = std::max(outcome.most_ahead, ahead);
    }
    if (i + 1 < run.frames.size()) {
      const Frame& next = run.frames[i + 1];
      const int64_t present = next.began_ns - f.drawn_ns;
      const int64_t own_wait = 17 * kMsNs - next.lead_us * 1000;
      outcome.longest_hold_ns = std::max(outcome.longest_hold_ns, present - own_wait);
      if (present > 100 * kMsNs) ++outcome.long_presents;
    }
    if (!f.shown) continue;
    if (last_swap_ns >= kStartNs + kSecondNs) {
      outcome.shortest_swap_interval_ns =
          std::min(outcome.shortest_swap_interval_ns, f.swapped_ns - last_swap_ns);
      outcome.longest_swap_interval_ns =
          std::max(outcome.longest_swap_interval_ns, f.swapped_ns - last_swap_ns);
    }
    last_swap_ns = f.swapped_ns;
    if (f.began_ns >= kStartNs + kSecondNs) {
      read_to_shown.push_back(static_cast<double>(f.swapped_ns - f.began_ns) / kMsNs);
    }
    if (f.blank >= 0 && c.shown_from_s > 0 && f.swapped_ns >= shown_from_ns) {
      if (last_on_blank != nullptr) {
        outcome.repeats += static_cast<int>(f.blank - last_on_blank->blank - 1);
        outcome.drops += static_cast<int>(i) - last_on_blank_index - 1;
      }
      last_on_blank = &f;
      last_on_blank_index = static_cast<int>(i);
    }
  }
  if (!read_to_shown.empty()) {
    auto middle = read_to_shown.begin() + static_cast<ptrdiff_t>(read_to_shown.size() / 2);
    std::nth_element(read_to_shown.begin(), middle, read_to_shown.end());
    outcome.median_read_to_shown_ms = *middle;
  }
  return outcome;
}

Outcome Simulate(const Case& c, int64_t first_blank_ns) {
  return Measure(c, simulated::Simulate(CaseDisplay(c), CaseWork(c), kRunNs, first_blank_ns));
}

class PresentPacerOnADisplay : public testing::TestWithParam<Case> {};

// Each case runs with the display's blanks at several offsets from the clock's
// start, since how the schedule's steps fall between blanks is what tips frames.
TEST_P(PresentPacerOnADisplay, RunsSixtyFramesASecondAndShowsEachOnce) {
  const Case& c = GetParam();
  const int64_t period_ns = PeriodNs(c.hz);
  constexpr int kOffsets = 12;
  for (int i = 0; i < kOffsets; ++i) {
    const int64_t offset_ns = period_ns * i / kOffsets + 37'000;
    SCOPED_TRACE(testing::Message() << "first blank " << offset_ns / 1000 << " us in");
    const Outcome outcome = Simulate(c, kStartNs + offset_ns);
    EXPECT_NEAR(outcome.frames, c.frames, 2);
    if (c.steady) {
      EXPECT_LE(outcome.most_ahead - outcome.least_ahead, 2.5)
          << "the game ran fast or slow for a while";
      // Two frames' sleep at most (a loop a frame ahead held back), and a blank.
      const double blank_ms = c.hz > 0 ? 1000.0 / c.hz : 0.0;
      EXPECT_LE(static_cast<double>(outcome.longest_hold_ns) / kMsNs, 34.0 + blank_ms)
          << "presenting stalled the game";
    }
    if (c.even) {
      // A frame is shown as soon as it is drawn, so the swaps keep the spread
      // of the frames' own time as well as the sleep's (up to a millisecond).
      const int64_t blank_ns = c.vsync_offered && c.hidden == Hidden::kNever ? period_ns : 0;
      const int64_t spread_ns = kMsNs + kWorkSpreadNs;
      EXPECT_GE(outcome.shortest_swap_interval_ns, 16 * kMsNs - blank_ns - spread_ns);
      EXPECT_LE(outcome.longest_swap_interval_ns, 17 * kMsNs + blank_ns + spread_ns);
    }
    if (c.max_repeats >= 0) {
      EXPECT_LE(outcome.repeats, c.max_repeats) << "blanks that showed no new frame";
    }
    if (c.max_drops >= 0) {
      EXPECT_LE(outcome.drops, c.max_drops) << "frames never shown";
    }
    if (c.vsync_at_end >= 0) {
      EXPECT_EQ(outcome.vsync, c.vsync_at_end == 1);
    }
    if (c.blank_at_end >= 0) {
      EXPECT_EQ(outcome.blank_paces, c.blank_at_end == 1);
    }
    if (c.read_to_shown_ms > 0) {
      EXPECT_LE(outcome.median_read_to_shown_ms, c.read_to_shown_ms)
          << "frames read the keys too long before they were shown";
    }
  }
}

// clang-format off
const Case kCases[] = {
  // name               hz      vsync  hidden              from to   told   slow stall frames steady even   shown rep drop vsync blank read
  {"Blank60",           60,     true,  Hidden::kNever,     0,   0,   false, 0,   0,    3600,  true,  true,  2,    0,  0,   1,    1,    4},
  {"Blank60Fast100ppm", 60.006, true,  Hidden::kNever,     0,   0,   false, 0,   0,    3600,  true,  true,  2,    0,  0,   1,    1,    4},
  {"Blank60Slow100ppm", 59.994, true,  Hidden::kNever,     0,   0,   false, 0,   0,    3600,  true,  true,  2,    0,  0,   1,    1,    4},
  {"Blank59_94",        59.94,  true,  Hidden::kNever,     0,   0,   false, 0,   0,    3600,  true,  true,  2,    0,  5,   1,    1,    4},
  {"Blank60_06",        60.06,  true,  Hidden::kNever,     0,   0,   false, 0,   0,    3600,  true,  false, 2,    5,  0,   1,    1,    4},
  {"Blank57_5",         57.5,   true,  Hidden::kNever,     0,   0,   false, 0,   0,    3600,  true,  false, 0,    -1, -1,  1,    1,    4},
  {"Blank65",           65,     true,  Hidden::kNever,     0,   0,   false, 0,   0,    3600,  true,  false, 0,    -1, -1,  1,    0,   10},
  {"Blank50",           50,     true,  Hidden::kNever,     0,   0,   false, 0,   0,    3600,  true,  false, 2,    0,  -1,  1,    0,    0},
  {"Blank75",           75,     true,  Hidden::kNever,     0,   0,   false, 0,   0,    3600,  true,  true,  2,    -1, 0,   1,    0,   10},
  {"Blank100",          100,    true,  Hidden::kNever,     0,   0,   false, 0,   0,    3600,  true,  true,  2,    -1, 0,   1,    0,    9},
  {"Blank120",          120,    true,  Hidden::kNever,     0,   0,   false, 0,   0,    3600,  true,  true,  2,    -1, 0,   1,    0,   10},
  {"Blank144",          144,    true,  Hidden::kNever,     0,   0,   false, 0,   0,    3600,  true,  true,  2,    -1, 0,   1,    0,    6},
  {"NoVsyncOffered",    60,     false, Hidden::kNever,     0,   0,   false, 0,   0,    3600,  true,  true,  0,    -1, -1,  0,    0,    2},
  {"VsyncNotHonoured",  0,      true,  Hidden::kNever,     0,   0,   false, 0,   0,    3600,  true,  true,  0,    -1, -1,  1,    0,    2},
  {"SlowFramesNoVsync", 60,     false, Hidden::kNever,     0,   0,   false, 97,  0,    3600,  true,  false, 0,    -1, -1,  0,    0,    2},
  {"SlowFrames60",      60,     true,  Hidden::kNever,     0,   0,   false, 97,  0,    3600,  true,  false, 0,    -1, -1,  1,    1,    4},
  {"GameStall60",       60,     true,  Hidden::kNever,     0,   0,   false, 0,   30,   3588,  false, false, 31,   0,  0,   1,    1,    4},
  {"MinimisedAlong",    60,     true,  Hidden::kMinimised, 0,   100, false, 0,   0,    3600,  true,  true,  0,    -1, -1,  1,    0,    2},
  {"MinimisedAWhile",   60.006, true,  Hidden::kMinimised, 20,  40,  true,  0,   0,    3600,  true,  false, 41,   0,  0,   1,    1,    4},
  {"OccludedAlong",     60,     true,  Hidden::kOccluded,  0,   100, false, 0,   0,    3600,  false, false, 0,    -1, -1,  -1,   -1,    2},
  {"OccludedAWhile",    60.006, true,  Hidden::kOccluded,  20,  40,  true,  0,   0,    3600,  false, false, 41,   0,  0,   1,    1,    4},
  {"OccludedUntold",    60.006, true,  Hidden::kOccluded,  20,  40,  false, 0,   0,    3600,  false, false, 50,   0,  0,   1,    1,    4},
};
// clang-format on

// Each try of vsync in a hidden window blocks, and the frames it holds up then
// run in a burst: the tries come after 1, 2, 4, then every 8 seconds.
TEST(PresentPacer, AHiddenWindowTriesVsyncLessAndLessOften) {
  const Case& hidden = *std::find_if(std::begin(kCases), std::end(kCases), [](const Case& c) {
    return std::string(c.name) == "OccludedAlong";
  });
  EXPECT_EQ(Simulate(hidden, kStartNs + 37'000).long_presents, 10);
}

// A swap that blocked long (the first one, on a loaded machine), then a loop
// that cannot run faster than 60 a second even without showing anything: the
// frames the swap held up run unshown, but not for ever.
TEST(PresentPacer, CatchingUpEndsWhenTheLoopCannotCatchUp) {
  for (const int64_t frame_us : {16'667, 25'000, 40'000}) {
    SCOPED_TRACE(frame_us);
    PresentPacer pacer;
    int64_t now = 1'000'000;
    pacer.Start(now, true);
    now += 16'000;
    ASSERT_TRUE(pacer.BeforeSwap(now).swap);
    pacer.AfterSwap(now, now + 200'000);
    now += 200'000;
    int shown = 0;
    for (int frame = 0; frame < 60; ++frame) {
      if (pacer.BeforeSwap(now).swap) {
        ++shown;
        pacer.AfterSwap(now, now + 100);
        now += 100;
      }
      now = std::max(now, pacer.NextFrameAt(now)) + frame_us;
    }
    EXPECT_GE(shown, 10) << "frames shown of the 60 after the long swap";
  }
}

// The first frame after the display opened is shown however late it comes
// (the game loads its pictures and sounds first): the prompt presents its
// picture once and then waits for a key.
TEST(PresentPacer, TheFirstFrameIsShownHoweverLate) {
  for (const int64_t late_us : {0, 20'000, 40'000, 200'000}) {
    for (const bool vsync : {false, true}) {
      SCOPED_TRACE(testing::Message() << late_us << " us late, vsync " << vsync);
      PresentPacer pacer;
      pacer.Start(1'000'000, vsync);
      EXPECT_TRUE(pacer.BeforeSwap(1'016'000 + late_us).swap);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PresentPacerOnADisplay, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace sixshot::pacing
