// The present pacer against a simulated display on a fake clock: a minute of
// game frames per case, counting the frames run and which frame each blank
// showed.
#include "platform/pacing/present_pacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace sixshot::pacing {
namespace {

constexpr int64_t kMsNs = 1'000'000;
constexpr int64_t kSecondNs = 1'000'000'000;
constexpr int64_t kRunNs = 60 * kSecondNs;
// The clock does not start at zero, nor on a blank.
constexpr int64_t kStartNs = 7 * kSecondNs + 123'456;
// A swap that does not wait still takes a moment.
constexpr int64_t kInstantSwapNs = 40'000;
// A hidden window's swap with vsync waits this long, or until it is shown. (No
// such wait spans the end of the minute, when the frames it held up would not
// have been run yet.)
constexpr int64_t kOccludedSwapNs = 400 * kMsNs;

enum class Hidden { kNever, kMinimised, kOccluded };

struct Case {
  const char* name;
  double hz;  // the display's vertical blank; 0: swaps never wait for one
  bool vsync_offered;
  Hidden hidden;
  double hidden_from_s;
  double hidden_to_s;
  bool told_shown;      // the platform hears when the window is back
  int slow_every;       // every so many frames the game takes 25 ms (0: never)
  double stall_at_s;    // one game frame takes 200 ms then (0: never)
  int frames;           // game frames in the minute, give or take two
  bool steady;          // the game's lead on the clock varies by under 2.5 frames,
                        // and no present holds it up for long
  bool even;            // from the second second, no two swaps return further apart
                        // than 16 or 17 ms rounded to the blank
  double shown_from_s;  // blanks are checked from then on (0: not checked)
  int max_repeats;      // blanks showing no new frame (-1: any number)
  int max_drops;        // frames never shown (-1: any number)
  int vsync_at_end;     // 1 on, 0 off, -1 either
  int blank_at_end;     // the blank paces at the end: 1 yes, 0 no, -1 either
};
void PrintTo(const Case& c, std::ostream* out) {
  *out << c.name;
}

struct Outcome {
  int frames = 0;
  // From the second second, how many frames the game is ahead of the clock.
  double least_ahead = 1e9;
  double most_ahead = -1e9;
  int64_t longest_present_ns = 0;  // from asking to present to going on
  int long_presents = 0;           // over 100 ms: a hidden window's swap
  // Between the returns of swaps, from the second second.
  int64_t shortest_swap_interval_ns = std::numeric_limits<int64_t>::max();
  int64_t longest_swap_interval_ns = 0;
  int repeats = 0;
  int drops = 0;
  bool vsync = false;
  bool blank_paces = false;
};

int64_t Seconds(double s) {
  return static_cast<int64_t>(std::llround(s * static_cast<double>(kSecondNs)));
}

// Blanks at a fixed period; with vsync a swap shows its frame at the first blank
// after it that has no frame yet and returns then. Minimised, swaps return at
// once; occluded, a swap with vsync waits long.
class FakeDisplay {
 public:
  FakeDisplay(const Case& c, int64_t first_blank_ns)
      : c_(c),
        first_blank_ns_(first_blank_ns),
        period_ns_(c.hz > 0 ? std::llround(static_cast<double>(kSecondNs) / c.hz) : 0),
        hidden_from_ns_(kStartNs + Seconds(c.hidden_from_s)),
        hidden_to_ns_(kStartNs + Seconds(c.hidden_to_s)) {}

  Hidden HiddenAt(int64_t t) const {
    return t >= hidden_from_ns_ && t < hidden_to_ns_ ? c_.hidden : Hidden::kNever;
  }
  int64_t hidden_to_ns() const { return hidden_to_ns_; }

  int64_t Swap(int64_t t, bool vsync, int frame) {
    const Hidden hidden = HiddenAt(t);
    if (hidden == Hidden::kOccluded && vsync) return std::min(t + kOccludedSwapNs, hidden_to_ns_);
    if (hidden != Hidden::kNever || !c_.vsync_offered || !vsync || period_ns_ == 0) {
      return t + kInstantSwapNs;
    }
    int64_t blank = t < first_blank_ns_ ? 0 : (t - first_blank_ns_) / period_ns_ + 1;
    blank = std::max(blank, last_blank_ + 1);
    last_blank_ = blank;
    shown_.push_back({blank, frame});
    return BlankTime(blank) + kInstantSwapNs;
  }

  // Counts, over the blanks from from_ns on, those that showed no new frame and
  // the frames that no blank showed.
  void Count(int64_t from_ns, Outcome& outcome) const {
    const Shown* last = nullptr;
    for (const Shown& shown : shown_) {
      if (BlankTime(shown.blank) < from_ns) continue;
      if (last != nullptr) {
        outcome.repeats += static_cast<int>(shown.blank - last->blank - 1);
        outcome.drops += shown.frame - last->frame - 1;
      }
      last = &shown;
    }
  }

 private:
  struct Shown {
    int64_t blank;
    int frame;
  };

  int64_t BlankTime(int64_t blank) const { return first_blank_ns_ + blank * period_ns_; }

  const Case& c_;
  int64_t first_blank_ns_;
  int64_t period_ns_;
  int64_t hidden_from_ns_;
  int64_t hidden_to_ns_;
  int64_t last_blank_ = -1;
  std::vector<Shown> shown_;
};

// The game's own time for a frame, before it asks to present: 0.2 to 1.2 ms,
// and the slow frames and the stall a case asks for.
int64_t WorkNs(const Case& c, int frame, int64_t now, bool& stalled) {
  if (c.stall_at_s > 0 && !stalled && now >= kStartNs + Seconds(c.stall_at_s)) {
    stalled = true;
    return 200 * kMsNs;
  }
  if (c.slow_every > 0 && frame % c.slow_every == c.slow_every - 1) return 25 * kMsNs;
  return 200'000 + (static_cast<int64_t>(frame) * 7'919 % 1'000) * 1'000;
}

// Sleeping overshoots by 50 us to a millisecond, differently each time.
int64_t WakeLateNs(int frame) {
  const uint32_t hash = static_cast<uint32_t>(frame) * 2'654'435'761u;
  return 50'000 + static_cast<int64_t>(hash >> 12) % 950'000;
}

Outcome Simulate(const Case& c, int64_t first_blank_ns) {
  FakeDisplay display(c, first_blank_ns);
  PresentPacer pacer;
  Outcome outcome;
  int64_t now = kStartNs;
  pacer.Start(now / 1000, c.vsync_offered);
  bool stalled = false;
  bool told_shown = false;
  int64_t last_swap_ns = 0;
  for (int frame = 0;; ++frame) {
    now += WorkNs(c, frame, now, stalled);
    if (now >= kStartNs + kRunNs) break;
    ++outcome.frames;
    const double ahead = outcome.frames - static_cast<double>(now - kStartNs) * 60.0 / kSecondNs;
    if (now >= kStartNs + kSecondNs) {
      outcome.least_ahead = std::min(outcome.least_ahead, ahead);
      outcome.most_ahead = std::max(outcome.most_ahead, ahead);
    }

    // The platform hears that the window is back.
    if (c.told_shown && !told_shown && now >= display.hidden_to_ns()) {
      pacer.WindowShown(now / 1000);
      told_shown = true;
    }
    const int64_t asked = now;
    const PresentDecision decision = pacer.BeforeSwap(now / 1000);
    outcome.vsync = decision.vsync;
    if (decision.wait_until_us * 1000 > now)
      now = decision.wait_until_us * 1000 + WakeLateNs(frame);
    if (decision.swap) {
      const int64_t started = now;
      now = display.Swap(now, decision.vsync, frame);
      pacer.AfterSwap(started / 1000, now / 1000);
      if (last_swap_ns >= kStartNs + kSecondNs) {
        outcome.shortest_swap_interval_ns =
            std::min(outcome.shortest_swap_interval_ns, now - last_swap_ns);
        outcome.longest_swap_interval_ns =
            std::max(outcome.longest_swap_interval_ns, now - last_swap_ns);
      }
      last_swap_ns = now;
    }
    outcome.longest_present_ns = std::max(outcome.longest_present_ns, now - asked);
    if (now - asked > 100 * kMsNs) ++outcome.long_presents;
  }
  outcome.blank_paces = pacer.blank_paces();
  if (c.shown_from_s > 0) display.Count(kStartNs + Seconds(c.shown_from_s), outcome);
  return outcome;
}

class PresentPacerOnADisplay : public testing::TestWithParam<Case> {};

// Each case runs with the display's blanks at several offsets from the clock's
// start, since how the schedule's steps fall between blanks is what tips frames.
TEST_P(PresentPacerOnADisplay, RunsSixtyFramesASecondAndShowsEachOnce) {
  const Case& c = GetParam();
  const int64_t period_ns = c.hz > 0 ? std::llround(static_cast<double>(kSecondNs) / c.hz) : 0;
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
      EXPECT_LE(static_cast<double>(outcome.longest_present_ns) / kMsNs, 34.0 + blank_ms)
          << "presenting stalled the game";
    }
    if (c.even) {
      const int64_t blank_ns = c.vsync_offered && c.hidden == Hidden::kNever ? period_ns : 0;
      EXPECT_GE(outcome.shortest_swap_interval_ns, 16 * kMsNs - blank_ns - kMsNs);
      EXPECT_LE(outcome.longest_swap_interval_ns, 17 * kMsNs + blank_ns + kMsNs);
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
  }
}

// clang-format off
const Case kCases[] = {
  // name               hz      vsync  hidden              from to   told   slow stall frames steady even   shown rep drop vsync blank
  {"Blank60",           60,     true,  Hidden::kNever,     0,   0,   false, 0,   0,    3600,  true,  true,  2,    0,  0,   1,    1},
  {"Blank60Fast100ppm", 60.006, true,  Hidden::kNever,     0,   0,   false, 0,   0,    3600,  true,  true,  2,    0,  0,   1,    1},
  {"Blank60Slow100ppm", 59.994, true,  Hidden::kNever,     0,   0,   false, 0,   0,    3600,  true,  true,  2,    0,  0,   1,    1},
  {"Blank59_94",        59.94,  true,  Hidden::kNever,     0,   0,   false, 0,   0,    3600,  true,  true,  2,    0,  5,   1,    1},
  {"Blank60_06",        60.06,  true,  Hidden::kNever,     0,   0,   false, 0,   0,    3600,  true,  false, 2,    5,  0,   1,    1},
  {"Blank57_5",         57.5,   true,  Hidden::kNever,     0,   0,   false, 0,   0,    3600,  true,  false, 0,    -1, -1,  1,    1},
  {"Blank65",           65,     true,  Hidden::kNever,     0,   0,   false, 0,   0,    3600,  true,  false, 0,    -1, -1,  1,    0},
  {"Blank50",           50,     true,  Hidden::kNever,     0,   0,   false, 0,   0,    3600,  true,  false, 2,    0,  -1,  1,    0},
  {"Blank75",           75,     true,  Hidden::kNever,     0,   0,   false, 0,   0,    3600,  true,  true,  2,    -1, 0,   1,    0},
  {"Blank100",          100,    true,  Hidden::kNever,     0,   0,   false, 0,   0,    3600,  true,  true,  2,    -1, 0,   1,    0},
  {"Blank120",          120,    true,  Hidden::kNever,     0,   0,   false, 0,   0,    3600,  true,  true,  2,    -1, 0,   1,    0},
  {"Blank144",          144,    true,  Hidden::kNever,     0,   0,   false, 0,   0,    3600,  true,  true,  2,    -1, 0,   1,    0},
  {"NoVsyncOffered",    60,     false, Hidden::kNever,     0,   0,   false, 0,   0,    3600,  true,  true,  0,    -1, -1,  0,    0},
  {"VsyncNotHonoured",  0,      true,  Hidden::kNever,     0,   0,   false, 0,   0,    3600,  true,  true,  0,    -1, -1,  1,    0},
  {"SlowFramesNoVsync", 60,     false, Hidden::kNever,     0,   0,   false, 97,  0,    3600,  true,  false, 0,    -1, -1,  0,    0},
  {"SlowFrames60",      60,     true,  Hidden::kNever,     0,   0,   false, 97,  0,    3600,  true,  false, 0,    -1, -1,  1,    1},
  {"GameStall60",       60,     true,  Hidden::kNever,     0,   0,   false, 0,   30,   3588,  false, false, 31,   0,  0,   1,    1},
  {"MinimisedAlong",    60,     true,  Hidden::kMinimised, 0,   100, false, 0,   0,    3600,  true,  true,  0,    -1, -1,  1,    0},
  {"MinimisedAWhile",   60.006, true,  Hidden::kMinimised, 20,  40,  true,  0,   0,    3600,  true,  false, 41,   0,  0,   1,    1},
  {"OccludedAlong",     60,     true,  Hidden::kOccluded,  0,   100, false, 0,   0,    3600,  false, false, 0,    -1, -1,  -1,   -1},
  {"OccludedAWhile",    60.006, true,  Hidden::kOccluded,  20,  40,  true,  0,   0,    3600,  false, false, 41,   0,  0,   1,    1},
  {"OccludedUntold",    60.006, true,  Hidden::kOccluded,  20,  40,  false, 0,   0,    3600,  false, false, 50,   0,  0,   1,    1},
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
      const PresentDecision decision = pacer.BeforeSwap(now);
      now = std::max(now, decision.wait_until_us);
      if (decision.swap) {
        ++shown;
        pacer.AfterSwap(now, now + 100);
      }
      now += frame_us;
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
