/*
 * Checks the per-frame player update against a recording platform: movement of four pixels an
 * axis, clamped to 140..468 across and 0..448 down, the ship and shield draws, and the fire
 * counter that spaces out volleys of six shots. Each test starts from the playing state set up by
 * the fixture, holds keys through platform.SetHeld and then calls UpdatePlayer once per frame.
 * Results are read back from game fields such as PlayerX, PlayerY, FireCounter and Shots, and from
 * the platform's recorded calls, such as sprite draws and plays of the shoot sound.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/logic/game_fixture.h"
#include "tests/support/case_names.h"

namespace sixshot::testkit {
namespace {

using testkit::PrintTo;

// Enters the playing state before each test, so the player starts at 304, 400, which every
// steering and volley case assumes.
class PlayerTest : public GameTest {
 protected:
  PlayerTest() { StartPlaying(); }

  // Runs UpdatePlayer on `frames` frames with these keys held.
  void Steer(const KeySet& held, int frames) {
    // The held set stays the same for all frames of this run; a test that needs keys to change
    // between frames calls SetHeld itself, as the release test does.
    platform.SetHeld(held);
    for (int i = 0; i < frames; ++i) UpdatePlayer(game);
  }

  // Counts volleys by plays of the shoot sound, because a volley plays it once however many shots
  // it makes.
  int Volleys() const { return PlaysOf(game.ShootSound); }
};

// One steering case: the keys held from the start position, for how many frames, and the position
// expected afterwards.
struct SteerCase {
  std::string name;
  KeySet held;
  int frames;
  float want_x, want_y;
};
class SteeringTest : public PlayerTest, public ::testing::WithParamInterface<SteerCase> {};

// Worked example: RightReachesTheEdge holds right for 41 frames, and 304 + 41 * 4 = 468 is the
// right bound; 40 frames stop at 464 and 60 frames still read 468. Opposite keys held together do
// not cancel: right and down win, so three frames give 316 and 412.
TEST_P(SteeringTest, MovesFourPixelsAnAxisAndStopsAtTheBounds) {
  const SteerCase& c = GetParam();
  Steer(c.held, c.frames);
  EXPECT_EQ(game.PlayerX, c.want_x);
  EXPECT_EQ(game.PlayerY, c.want_y);
}

const KeySet kLeft = {keys::kLeft};
const KeySet kRight = {keys::kRight};
const KeySet kUp = {keys::kUp};
const KeySet kDown = {keys::kDown};

INSTANTIATE_TEST_SUITE_P(
    FromTheStart, SteeringTest,
    ::testing::Values(SteerCase{"NothingHeld", {}, 5, 304, 400},
                      SteerCase{"RightOneShortOfTheEdge", kRight, 40, 464, 400},
                      SteerCase{"RightReachesTheEdge", kRight, 41, 468, 400},
                      SteerCase{"RightStaysAtTheEdge", kRight, 60, 468, 400},
                      SteerCase{"LeftReachesTheEdge", kLeft, 41, 140, 400},
                      SteerCase{"LeftStaysAtTheEdge", kLeft, 60, 140, 400},
                      SteerCase{"UpReachesTheTop", kUp, 100, 304, 0},
                      SteerCase{"UpStaysAtTheTop", kUp, 120, 304, 0},
                      SteerCase{"DownReachesTheBottom", kDown, 12, 304, 448},
                      SteerCase{"DownStaysAtTheBottom", kDown, 20, 304, 448},
                      SteerCase{"RightBeatsLeft", {keys::kLeft, keys::kRight}, 3, 316, 400},
                      SteerCase{"DownBeatsUp", {keys::kUp, keys::kDown}, 3, 304, 412},
                      SteerCase{"UpAndRightIsFourEach", {keys::kUp, keys::kRight}, 3, 316, 388},
                      SteerCase{"DiagonalIntoACorner", {keys::kDown, keys::kLeft}, 50, 140, 448}),
    [](const ::testing::TestParamInfo<SteerCase>& info) { return info.param.name; });

// Records the key codes passed to KeyHeld, in the order asked; movement and firing both read held
// state, so no press count is asked at all.
TEST_F(PlayerTest, AsksTheKeysInTheirOrder) {
  UpdatePlayer(game);
  std::vector<int> asked;
  for (const Call& c : platform.CallsOf("KeyHeld")) asked.push_back(c.ints[0]);
  EXPECT_EQ(asked, (std::vector<int>{37, 39, 38, 40, 32}));
  EXPECT_EQ(platform.Count("KeyHitCount"), 0);
}

// A position pushed past a bound from outside (as a test can) comes back to it.
TEST_F(PlayerTest, BoundsPullAStrayPositionBack) {
  // Far past both bounds at once, a single update must clamp straight to the bound rather than
  // step four pixels back toward the field.
  game.PlayerX = 1000.0f;
  game.PlayerY = -50.0f;
  UpdatePlayer(game);
  EXPECT_EQ(game.PlayerX, 468.0f);
  EXPECT_EQ(game.PlayerY, 0.0f);
  game.PlayerX = -7.0f;
  game.PlayerY = 9999.0f;
  UpdatePlayer(game);
  EXPECT_EQ(game.PlayerX, 140.0f);
  EXPECT_EQ(game.PlayerY, 448.0f);
}

// The shield timer handed to the player update, and whether the shield sprite should follow the
// ship.
struct ShieldCase {
  int32_t shield_timer;
  bool shown;
};
void PrintTo(const ShieldCase& c, std::ostream* out) {
  *out << "Timer" << NumberName(c.shield_timer);
}

class ShieldTest : public PlayerTest, public ::testing::WithParamInterface<ShieldCase> {};

// Only a timer above zero shows the shield, so 1 draws it and 0 does not. It is drawn after the
// ship, 8 pixels up and to the left of it, with frame 7, while the ship uses frame 0. The last
// check shows that no draw goes to any other image.
TEST_P(ShieldTest, ShipThenShieldDrawnWhileTheTimerIsAboveZero) {
  game.ShieldTimer = GetParam().shield_timer;
  UpdatePlayer(game);
  const std::vector<Call> draws = DrawsOf(game.Sprites);
  ASSERT_EQ(draws.size(), GetParam().shown ? 2u : 1u);
  EXPECT_EQ(draws[0].reals, (std::vector<float>{304.0f, 400.0f}));
  EXPECT_EQ(draws[0].ints[1], 0);
  if (GetParam().shown) {
    EXPECT_EQ(draws[1].reals, (std::vector<float>{296.0f, 392.0f}));
    EXPECT_EQ(draws[1].ints[1], 7);
  }
  EXPECT_EQ(platform.Count("DrawImageFrame"), static_cast<int>(draws.size()));
}

INSTANTIATE_TEST_SUITE_P(Timers, ShieldTest,
                         ::testing::Values(ShieldCase{179, true}, ShieldCase{1, true},
                                           ShieldCase{0, false}, ShieldCase{-40, false}),
                         ::testing::PrintToStringParamName());

// One frame of up and left moves 304, 400 to 300, 396, and both sprites use the new position, so
// drawing happens after the move.
TEST_F(PlayerTest, ShipIsDrawnAtItsMovedPosition) {
  game.ShieldTimer = 10;
  Steer({keys::kUp, keys::kLeft}, 1);
  const std::vector<Call> draws = DrawsOf(game.Sprites);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].reals, (std::vector<float>{300.0f, 396.0f}));
  EXPECT_EQ(draws[1].reals, (std::vector<float>{292.0f, 388.0f}));
}

// Held from the first frame: volleys on frames 1, 17, 33, ..., one sound and
// six shots each, and the count between frames never leaves 0..15.
TEST_F(PlayerTest, HeldSpaceFiresOnTheFirstFrameAndEverySixteenth) {
  // Four volleys within 50 frames at six shots each leave 24 shots, because only UpdatePlayer runs
  // here and nothing removes them.
  platform.SetHeld({keys::kSpace});
  std::vector<int> volley_frames;
  for (int frame = 1; frame <= 50; ++frame) {
    const int before = Volleys();
    UpdatePlayer(game);
    if (Volleys() != before) volley_frames.push_back(frame);
    ASSERT_GE(game.FireCounter, 0);
    ASSERT_LE(game.FireCounter, 15);
  }
  EXPECT_EQ(volley_frames, (std::vector<int>{1, 17, 33, 49}));
  EXPECT_EQ(game.Shots.size(), 24u);
}

// A release on frames 4 and 7 sets the counter to 0, so the next held frame fires at once: volleys
// land on frames 1, 5 and 8, well under sixteen frames apart.
TEST_F(PlayerTest, ReleasingForOneFrameRearmsAtOnce) {
  std::vector<int> volley_frames;
  const std::vector<bool> held = {true, true, true, false, true, true, false, true};
  for (size_t i = 0; i < held.size(); ++i) {
    platform.SetHeld(held[i] ? KeySet{keys::kSpace} : KeySet{});
    const int before = Volleys();
    UpdatePlayer(game);
    if (Volleys() != before) volley_frames.push_back(static_cast<int>(i) + 1);
    if (!held[i]) {
      EXPECT_EQ(game.FireCounter, 0);
    }
  }
  EXPECT_EQ(volley_frames, (std::vector<int>{1, 5, 8}));
}

// The count is not reset by a new game: held on from 5, the next volley waits
// until the count has wrapped, eleven frames later.
TEST_F(PlayerTest, HeldCountCarriedOverDelaysTheFirstVolley) {
  // With the count at 5, it must climb through 6..15 and wrap to 0 before anything fires, which
  // makes frame 12 the first volley.
  game.FireCounter = 5;
  platform.SetHeld({keys::kSpace});
  int first = 0;
  for (int frame = 1; frame <= 20 && first == 0; ++frame) {
    UpdatePlayer(game);
    if (Volleys() > 0) first = frame;
  }
  EXPECT_EQ(first, 12);
}

// The player position and the shot positions one volley should create, as whole-number pairs.
struct VolleyCase {
  std::string name;
  float player_x, player_y;
  std::vector<std::pair<int, int>> shots;  // in creation order
};
class VolleyTest : public PlayerTest, public ::testing::WithParamInterface<VolleyCase> {};

TEST_P(VolleyTest, SixShotsLeftThenRightRowByRowAfterTheSound) {
  const VolleyCase& c = GetParam();
  game.PlayerX = c.player_x;
  game.PlayerY = c.player_y;
  // 99 marks a sound that was never heard. The callback replaces it with the shot count at the
  // moment StartSound is recorded, so 0 shows that the sound comes before any shot is added.
  size_t shots_at_sound = 99;
  platform.on_call = [&](const Call& call) {
    if (call.op == "StartSound") shots_at_sound = game.Shots.size();
  };
  Steer({keys::kSpace}, 1);
  EXPECT_EQ(shots_at_sound, 0u);
  EXPECT_EQ(Volleys(), 1);
  // Shots are compared in creation order: the left column at x - 3 and the right at x + 29, in
  // rows at y, y - 16 and y - 32, all with speed 20, angle 0 and kind 1.
  const std::vector<S> shots = ShotRecords();
  ASSERT_EQ(shots.size(), c.shots.size());
  for (size_t i = 0; i < shots.size(); ++i) {
    EXPECT_EQ(shots[i].x, static_cast<float>(c.shots[i].first)) << "shot " << i;
    EXPECT_EQ(shots[i].y, static_cast<float>(c.shots[i].second)) << "shot " << i;
    EXPECT_EQ(shots[i].angle, 0);
    EXPECT_EQ(shots[i].speed, 20.0f);
    EXPECT_EQ(shots[i].kind, 1);
  }
}

// The fractional case gives the same shots as 304, 400, so the offsets are applied to the
// truncated position; TopOfTheField shows that shots may start above the field.
INSTANTIATE_TEST_SUITE_P(
    Positions, VolleyTest,
    ::testing::Values(
        VolleyCase{"StartPosition",
                   304,
                   400,
                   {{301, 400}, {333, 400}, {301, 384}, {333, 384}, {301, 368}, {333, 368}}},
        VolleyCase{"TopOfTheField",
                   140,
                   0,
                   {{137, 0}, {169, 0}, {137, -16}, {169, -16}, {137, -32}, {169, -32}}},
        // Positions are cut toward zero, not rounded.
        VolleyCase{"FractionalPositionIsTruncated",
                   304.75f,
                   400.75f,
                   {{301, 400}, {333, 400}, {301, 384}, {333, 384}, {301, 368}, {333, 368}}}),
    [](const ::testing::TestParamInfo<VolleyCase>& info) { return info.param.name; });

}  // namespace
}  // namespace sixshot::testkit
