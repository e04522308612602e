/*
 * Tests the recording platform that the game tests use: its keyboard model of held keys and press
 * counts, presses scheduled for later, handles for loaded images, sounds and channels, the drawing
 * state, and the poll limit that stops an endless wait. Frames advance only through PresentFrame,
 * and KeyHitCount both reads the press count and clears it.
 */
#include "tests/support/recording_platform.h"

#include <gtest/gtest.h>

namespace sixshot::testkit {
namespace {

// The keyboard model every other test leans on: a key counts one press when it
// goes down, none while it stays down, and asking resets the count.
TEST(RecordingPlatformTest, HoldingAKeyCountsOnePressUntilItIsReleased) {
  RecordingPlatform p;
  // Each inner set is the keys held during one frame; the first applies at once and each
  // PresentFrame moves on to the next.
  p.ScriptFrames({{keys::kEnter}, {keys::kEnter}, {}, {keys::kEnter}});
  EXPECT_EQ(p.KeyHeld(keys::kEnter), 1);
  EXPECT_EQ(p.KeyHitCount(keys::kEnter), 1);
  EXPECT_EQ(p.KeyHitCount(keys::kEnter), 0);
  p.PresentFrame();  // still held: no new press
  EXPECT_EQ(p.KeyHitCount(keys::kEnter), 0);
  p.PresentFrame();  // released
  EXPECT_EQ(p.KeyHeld(keys::kEnter), 0);
  p.PresentFrame();  // down again
  EXPECT_EQ(p.KeyHitCount(keys::kEnter), 1);
}

TEST(RecordingPlatformTest, PressesAddUpUntilAskedAndOpeningADisplayFlushesThem) {
  RecordingPlatform p;
  p.Press(keys::kY);
  p.Press(keys::kY);
  p.Hold(keys::kSpace);
  // Opening a display drops pending presses and held keys, so presses made before it are never
  // seen.
  p.OpenDisplay(640, 480, false);
  EXPECT_EQ(p.KeyHitCount(keys::kY), 0);
  EXPECT_EQ(p.KeyHeld(keys::kSpace), 0);
  p.Press(keys::kY);
  p.Press(keys::kY);
  EXPECT_EQ(p.KeyHitCount(keys::kY), 2);
}

TEST(RecordingPlatformTest, ScheduledPressesArriveAfterPresentOrAfterPolls) {
  RecordingPlatform p;
  p.PressAfterPresent(keys::kN);
  EXPECT_EQ(p.KeyHitCount(keys::kN), 0);
  p.PresentFrame();
  EXPECT_EQ(p.KeyHitCount(keys::kN), 1);
  // The two polls scheduled here return 0, and the press arrives on the third.
  p.PressAfterPolls(keys::kY, 2);
  EXPECT_EQ(p.KeyHitCount(keys::kY), 0);
  EXPECT_EQ(p.KeyHitCount(keys::kY), 0);
  EXPECT_EQ(p.KeyHitCount(keys::kY), 1);
}

TEST(RecordingPlatformTest, HandsOutDistinctHandlesAndTracksTheDrawingState) {
  RecordingPlatform p;
  const Image a = p.LoadFrameImage("a.png", 1, 1, 0, 1, 0);
  const Image b = p.LoadFrameImage("b.png", 1, 1, 0, 1, 0);
  const Sound s = p.LoadSoundFile("s.wav", 0);
  const Channel c = p.AllocateChannel();
  EXPECT_TRUE(a && b && s && c);
  EXPECT_NE(a, b);
  EXPECT_NE(a.handle, s.handle);
  EXPECT_EQ(p.StartSound(s, c), c);
  // Starting a sound with an empty channel hands back a new channel, not the one passed earlier.
  EXPECT_NE(p.StartSound(s, Channel{}), c);
  p.SetDrawColour(1, 2, 3);
  p.SetDrawScale(2.0f, 3.0f);
  EXPECT_EQ(p.colour(), (std::array<int, 3>{1, 2, 3}));
  EXPECT_EQ(p.scale(), (std::array<float, 2>{2.0f, 3.0f}));
  EXPECT_EQ(p.Count("LoadFrameImage"), 2);
  EXPECT_EQ(p.calls().back().op, "SetDrawScale");
}

TEST(RecordingPlatformTest, PollingWithoutEndThrowsInsteadOfHanging) {
  RecordingPlatform p;
  // After ten polls KeyHitCount throws std::runtime_error, so a loop waiting for a key that never
  // comes fails the test instead of running forever.
  p.set_poll_limit(10);
  EXPECT_THROW(
      {
        for (;;) p.KeyHitCount(keys::kN);
      },
      std::runtime_error);
}

}  // namespace
}  // namespace sixshot::testkit
