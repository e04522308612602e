#include "platform/web/frame_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/case_names.h"

namespace sixshot::web {
namespace {

using testkit::PrintTo;

struct RateCase {
  std::string name;
  double interval_ms;
  int most_in_one;  // the most game frames one animation frame may run
};
class FrameClockRateTest : public ::testing::TestWithParam<RateCase> {};

// 60 game frames a second whatever the display's rate, never a burst.
TEST_P(FrameClockRateTest, RunsSixtyFramesASecond) {
  const RateCase& c = GetParam();
  FrameClock clock;
  double now = 1234.5;
  int frames = 0;
  int most = 0;
  for (; now < 1234.5 + 10000.0; now += c.interval_ms) {
    const int due = clock.FramesDue(now);
    frames += due;
    most = std::max(most, due);
  }
  EXPECT_NEAR(frames, 600, 1);
  EXPECT_LE(most, c.most_in_one);
}

INSTANTIATE_TEST_SUITE_P(Displays, FrameClockRateTest,
                         ::testing::Values(RateCase{"Hz60", 1000.0 / 60.0, 1},
                                           RateCase{"Hz59_94", 1000.0 / 59.94, 2},
                                           RateCase{"Hz75", 1000.0 / 75.0, 1},
                                           RateCase{"Hz144", 1000.0 / 144.0, 1},
                                           RateCase{"Hz30", 1000.0 / 30.0, 3}),
                         [](const auto& info) { return info.param.name; });

// At 60 Hz each animation frame runs one game frame, even when its time comes a
// little early or late.
TEST(FrameClockTest, OneFrameEachAtSixtyHertzDespiteJitter) {
  FrameClock clock;
  const double jitter[] = {0.0, 0.9, -0.8, 0.4, -1.2, 1.1};
  for (int i = 0; i < 600; ++i) {
    EXPECT_EQ(clock.FramesDue(100.0 + i * (1000.0 / 60.0) + jitter[i % 6]), 1) << "frame " << i;
  }
}

// The schedule is 16, 17, 17 ms: a frame at 15.9 ms is early only by the slack.
TEST(FrameClockTest, FollowsTheSixteenSeventeenSeventeenSchedule) {
  FrameClock clock;
  EXPECT_EQ(clock.FramesDue(0.0), 1);  // the first frame runs at once
  EXPECT_EQ(clock.FramesDue(13.9), 0);
  EXPECT_EQ(clock.FramesDue(14.0), 1);  // due at 16, run up to 2 ms early
  EXPECT_EQ(clock.FramesDue(30.9), 0);  // due at 33
  EXPECT_EQ(clock.FramesDue(50.0), 2);  // 33 and 50
  EXPECT_EQ(clock.FramesDue(66.0), 1);
}

// A page not drawn for a while (a tab in the background) goes on from its
// return instead of running the frames it missed; a short stall is made up.
TEST(FrameClockTest, DropsALongBacklogAndMakesUpAShortOne) {
  FrameClock clock;
  int frames = 0;
  for (int i = 0; i < 60; ++i) frames += clock.FramesDue(i * (1000.0 / 60.0));
  EXPECT_EQ(frames, 60);
  EXPECT_EQ(clock.FramesDue(61000.0), 1);
  EXPECT_EQ(clock.FramesDue(61000.0 + 1000.0 / 60.0), 1);

  // A quarter of a second late is made up; a little more is dropped.
  FrameClock stalled;
  EXPECT_EQ(stalled.FramesDue(0.0), 1);
  EXPECT_EQ(stalled.FramesDue(234.0), 14);  // 16, 33, 50, ... 233
  EXPECT_EQ(stalled.FramesDue(250.0), 1);
  FrameClock dropped;
  EXPECT_EQ(dropped.FramesDue(0.0), 1);
  EXPECT_EQ(dropped.FramesDue(300.0), 1);
  EXPECT_EQ(dropped.FramesDue(316.0), 1);
}

}  // namespace
}  // namespace sixshot::web
