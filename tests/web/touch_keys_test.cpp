#include "platform/web/touch_keys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"
#include "platform/program_platform.h"
#include "tests/support/case_names.h"

namespace sixshot::web {
namespace {

using testkit::PrintTo;

constexpr int kL = keys::kLeft;
constexpr int kR = keys::kRight;
constexpr int kU = keys::kUp;
constexpr int kD = keys::kDown;

// A point at `distance` from (100, 100), `degrees` clockwise from the right.
std::pair<double, double> At(double distance, double degrees) {
  const double radians = degrees * 3.14159265358979323846 / 180.0;
  return {100.0 + distance * std::cos(radians), 100.0 + distance * std::sin(radians)};
}

struct SlideCase {
  std::string name;
  double distance;
  double degrees;
  Arrows want;
};
class StickSlideTest : public ::testing::TestWithParam<SlideCase> {};

// One slide from where the finger landed.
TEST_P(StickSlideTest, HoldsTheNearestOfEightDirections) {
  const SlideCase& c = GetParam();
  TouchStick stick;
  stick.Land(100.0, 100.0);
  const auto [x, y] = At(c.distance, c.degrees);
  stick.Slide(x, y);
  EXPECT_EQ(stick.arrows(), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Slides, StickSlideTest,
    ::testing::Values(SlideCase{"right", 20, 0, {kR, 0}}, SlideCase{"down_right", 20, 45, {kR, kD}},
                      SlideCase{"down", 20, 90, {0, kD}}, SlideCase{"down_left", 20, 135, {kL, kD}},
                      SlideCase{"left", 20, 180, {kL, 0}}, SlideCase{"up_left", 20, 225, {kL, kU}},
                      SlideCase{"up", 20, 270, {0, kU}}, SlideCase{"up_right", 20, 315, {kR, kU}},
                      SlideCase{"up_right_as_negative_angle", 20, -45, {kR, kU}},
                      // The sectors meet halfway between two directions.
                      SlideCase{"just_short_of_down_right", 20, 22, {kR, 0}},
                      SlideCase{"just_past_into_down_right", 20, 23, {kR, kD}},
                      SlideCase{"just_short_of_up_left", 20, 247, {kL, kU}},
                      SlideCase{"just_past_into_up", 20, 248, {0, kU}},
                      // The dead zone.
                      SlideCase{"not_moved", 0, 0, {}}, SlideCase{"a_jitter", 5, 90, {}},
                      SlideCase{"on_the_dead_zone", TouchStick::kDeadZone, 180, {}},
                      SlideCase{
                          "just_past_the_dead_zone", TouchStick::kDeadZone + 0.5, 180, {kL, 0}},
                      // Far beyond the stick's reach the direction is still the finger's.
                      SlideCase{"far_away", 500, 135, {kL, kD}}),
    [](const auto& c) { return c.param.name; });

struct PathCase {
  std::string name;
  // Each step: distance and heading from (100, 100), and the arrows after it.
  std::vector<std::pair<std::pair<double, double>, Arrows>> steps;
};
class StickPathTest : public ::testing::TestWithParam<PathCase> {};

// A finger that moves on: what it holds depends on what it held.
TEST_P(StickPathTest, KeepsWhatItHoldsNearTheEdges) {
  TouchStick stick;
  stick.Land(100.0, 100.0);
  int step = 0;
  for (const auto& [where, want] : GetParam().steps) {
    const auto [x, y] = At(where.first, where.second);
    stick.Slide(x, y);
    EXPECT_EQ(stick.arrows(), want) << "step " << step;
    ++step;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, StickPathTest,
    ::testing::Values(
        // Past the middle between right and down-right, right is kept for a
        // few degrees more; once changed, down-right is kept the same way.
        PathCase{"heading_slack",
                 {{{20, 10}, {kR, 0}},
                  {{20, 28}, {kR, 0}},
                  {{20, 31}, {kR, kD}},
                  {{20, 16}, {kR, kD}},
                  {{20, 14}, {kR, 0}}}},
        // Steering starts past the dead zone and stops only closer in.
        PathCase{
            "dead_zone_gap",
            {{{10, 0}, {}}, {{14, 0}, {kR, 0}}, {{9, 0}, {kR, 0}}, {{7, 0}, {}}, {{10, 0}, {}}}},
        // Through the middle from one side to the other.
        PathCase{"straight_across", {{{20, 180}, {kL, 0}}, {{20, 0}, {kR, 0}}}}),
    [](const auto& c) { return c.param.name; });

TEST(TouchStickTest, ItsCentreFollowsAFingerBeyondItsReach) {
  TouchStick stick;
  stick.Land(100.0, 100.0);
  stick.Slide(100.0 + TouchStick::kReach, 100.0);
  EXPECT_EQ(stick.centre_x(), 100.0);
  stick.Slide(300.0, 100.0);
  EXPECT_DOUBLE_EQ(stick.centre_x(), 300.0 - TouchStick::kReach);
  EXPECT_DOUBLE_EQ(stick.centre_y(), 100.0);
  EXPECT_EQ(stick.arrows(), (Arrows{kR, 0}));
  // So turning back takes a short move, not the whole way to where it landed.
  stick.Slide(300.0 - TouchStick::kReach - TouchStick::kDeadZone - 1.0, 100.0);
  EXPECT_EQ(stick.arrows(), (Arrows{kL, 0}));
}

TEST(TouchStickTest, LiftedItHoldsNothingAndIgnoresSlides) {
  TouchStick stick;
  stick.Land(100.0, 100.0);
  stick.Slide(140.0, 100.0);
  stick.Lift();
  EXPECT_FALSE(stick.down());
  EXPECT_EQ(stick.arrows(), Arrows{});
  stick.Slide(60.0, 100.0);
  EXPECT_EQ(stick.arrows(), Arrows{});
}

TEST(TouchKeysTest, ControlsHoldTheirKeys) {
  const std::vector<std::pair<std::string, int>> cases = {{"Y", keys::kY},
                                                          {"N", keys::kN},
                                                          {"Start", keys::kEnter},
                                                          {"Fire", keys::kSpace},
                                                          {"Quit", keys::kEscape},
                                                          {"Pause", program_keys::kPause},
                                                          {"Options", program_keys::kOptions},
                                                          {"Steer", 0},
                                                          {"y", 0},
                                                          {"", 0}};
  for (const auto& [name, key] : cases) EXPECT_EQ(KeyForControl(name), key) << name;
}

// What the controls tell the key state, in order: +key for a press, -key for
// a key let go.
class Told {
 public:
  TouchKeys::Tell Recorder() {
    return [this](int key, bool down) { events_.push_back(down ? key : -key); };
  }
  std::vector<int> Take() { return std::exchange(events_, {}); }

 private:
  std::vector<int> events_;
};

using Events = std::vector<int>;
constexpr int kFire = keys::kSpace;

TEST(TouchKeysTest, EveryTouchOnAButtonIsAPressAndTheLastLiftLetsGo) {
  Told told;
  TouchKeys touch(told.Recorder());
  touch.Press(1, kFire);
  EXPECT_EQ(told.Take(), Events{kFire});
  touch.Press(2, kFire);  // a second finger: a new press while held
  EXPECT_EQ(told.Take(), Events{kFire});
  touch.Press(2, kFire);  // the same finger again is no new touch
  EXPECT_EQ(told.Take(), Events{});
  touch.Lift(1);
  EXPECT_EQ(told.Take(), Events{});
  EXPECT_TRUE(touch.Holds(kFire));
  touch.Lift(2);
  EXPECT_EQ(told.Take(), Events{-kFire});
  EXPECT_FALSE(touch.Holds(kFire));
  // A tap is a press and a let-go; a finger nobody knows lifts in vain.
  touch.Press(3, kFire);
  touch.Lift(3);
  touch.Lift(3);
  touch.Lift(42);
  touch.Press(4, 0);
  touch.Lift(4);
  EXPECT_EQ(told.Take(), (Events{kFire, -kFire}));
}

TEST(TouchKeysTest, TheStickPressesArrowsAsItTurnsAndLetsGoWhenLifted) {
  Told told;
  TouchKeys touch(told.Recorder());
  ASSERT_TRUE(touch.Steer(7, 100.0, 100.0));
  touch.Move(7, 105.0, 100.0);
  EXPECT_EQ(told.Take(), Events{});
  touch.Move(7, 130.0, 100.0);
  EXPECT_EQ(told.Take(), Events{kR});
  touch.Move(7, 130.0, 130.0);  // down-right: right stays held
  EXPECT_EQ(told.Take(), Events{kD});
  EXPECT_TRUE(touch.Holds(kR));
  touch.Move(7, 100.0, 130.0);  // down
  EXPECT_EQ(told.Take(), Events{-kR});
  touch.Move(7, 100.0, 60.0);  // across to up in one move
  EXPECT_EQ(told.Take(), (Events{-kD, kU}));
  touch.Lift(7);
  EXPECT_EQ(told.Take(), Events{-kU});
  EXPECT_FALSE(touch.stick().down());
}

TEST(TouchKeysTest, OneFingerSteersAndTheOthersFireMeanwhile) {
  Told told;
  TouchKeys touch(told.Recorder());
  ASSERT_TRUE(touch.Steer(1, 100.0, 100.0));
  EXPECT_FALSE(touch.Steer(2, 300.0, 100.0));  // a second finger on the steering side
  touch.Move(2, 200.0, 100.0);
  touch.Lift(2);
  EXPECT_EQ(told.Take(), Events{});
  touch.Move(1, 60.0, 100.0);
  touch.Press(3, kFire);
  touch.Move(1, 60.0, 60.0);
  touch.Lift(3);
  EXPECT_EQ(told.Take(), (Events{kL, kFire, kU, -kFire}));
  // The steering finger cannot also press a button, nor a pressing one steer.
  touch.Press(1, kFire);
  touch.Press(4, kFire);
  EXPECT_FALSE(touch.Steer(4, 10.0, 10.0));
  EXPECT_EQ(told.Take(), Events{kFire});
  EXPECT_TRUE(touch.stick().down());
}

TEST(TouchKeysTest, AFlushForgetsTheFingersDownUntilTheyLandAgain) {
  Told told;
  TouchKeys touch(told.Recorder());
  touch.Press(1, kFire);
  touch.Steer(2, 100.0, 100.0);
  touch.Move(2, 60.0, 100.0);
  EXPECT_EQ(told.Take(), (Events{kFire, kL}));
  touch.Flush();
  EXPECT_FALSE(touch.Holds(kFire));
  EXPECT_FALSE(touch.Holds(kL));
  EXPECT_FALSE(touch.stick().down());
  // The fingers down through the flush hold nothing, move nothing and let go
  // of nothing.
  touch.Move(2, 100.0, 160.0);
  touch.Lift(2);
  touch.Lift(1);
  EXPECT_EQ(told.Take(), Events{});
  touch.Press(3, kFire);
  ASSERT_TRUE(touch.Steer(4, 100.0, 100.0));
  touch.Move(4, 60.0, 100.0);
  EXPECT_EQ(told.Take(), (Events{kFire, kL}));
}

}  // namespace
}  // namespace sixshot::web
